// Which Qt platform the program chooses for its windows.

#include <gtest/gtest.h>

#include <QByteArray>
#include <tuple>
#include <utility>
#include <vector>

#include "app/display_platform.h"

namespace zorven {
namespace {

// One row of the table below: what the environment holds and the choice it must lead to.
struct DisplayCase {
  DisplayEnvironment environment;
  DisplayChoice choice;
};

class DisplayChoiceTest : public ::testing::TestWithParam<DisplayCase> {};

// A platform the user chose gives QtDefault in each row that has one. Without it, a Wayland
// session gives X11 if there is an X server and WaylandUnplaced if not.
TEST_P(DisplayChoiceTest, Choose) {
  const DisplayEnvironment& e = GetParam().environment;
  EXPECT_EQ(ChooseDisplay(e), GetParam().choice) << "wayland " << e.wayland_session << ", X "
                                                 << e.x_server << ", chosen " << e.platform_chosen;
}

// {wayland_session, x_server, platform_chosen}
INSTANTIATE_TEST_SUITE_P(
    Table, DisplayChoiceTest,
    ::testing::Values(DisplayCase{{false, false, false}, DisplayChoice::QtDefault},
                      DisplayCase{{false, true, false}, DisplayChoice::QtDefault},
                      DisplayCase{{false, true, true}, DisplayChoice::QtDefault},
                      DisplayCase{{true, true, false}, DisplayChoice::X11},
                      DisplayCase{{true, false, false}, DisplayChoice::WaylandUnplaced},
                      DisplayCase{{true, true, true}, DisplayChoice::QtDefault},
                      DisplayCase{{true, false, true}, DisplayChoice::QtDefault}));

// Sets the display variables for one test and puts back what was there.
class DisplayVariables {
 public:
  // Clears each name in kNames before setting the given values, so a variable the test leaves out
  // is unset, not inherited from the machine. Pass only names from kNames, since only those are
  // put back.
  DisplayVariables(std::initializer_list<std::pair<const char*, const char*>> values) {
    for (const char* name : kNames) {
      // An unset variable and an empty one both read as empty, so the flag is kept to tell them
      // apart later.
      saved_.emplace_back(name, qgetenv(name), qEnvironmentVariableIsSet(name));
      qunsetenv(name);
    }
    for (const auto& [name, value] : values)
      qputenv(name, value);
  }
  // Also removes what ApplyDisplayChoice() writes, because QT_QPA_PLATFORM is among the saved
  // names.
  ~DisplayVariables() {
    for (const auto& [name, value, was_set] : saved_) {
      if (was_set) {
        qputenv(name, value);
      } else {
        qunsetenv(name);
      }
    }
  }

 private:
  static constexpr const char* kNames[] = {"XDG_SESSION_TYPE", "WAYLAND_DISPLAY", "DISPLAY",
                                           "QT_QPA_PLATFORM"};
  std::vector<std::tuple<const char*, QByteArray, bool>> saved_;
};

// Each block ends before the next begins, so its variables are restored before new ones are set.
TEST(DisplayEnvironmentTest, ReadsTheSessionTheServerAndTheUsersChoice) {
  {
    const DisplayVariables v{{"XDG_SESSION_TYPE", "wayland"}, {"DISPLAY", ":0"}};
    const DisplayEnvironment e = CurrentDisplayEnvironment();
    EXPECT_TRUE(e.wayland_session && e.x_server && !e.platform_chosen);
  }
  {
    // WAYLAND_DISPLAY alone makes this a Wayland session, although XDG_SESSION_TYPE says x11.
    const DisplayVariables v{{"XDG_SESSION_TYPE", "x11"},
                             {"WAYLAND_DISPLAY", "wayland-0"},
                             {"QT_QPA_PLATFORM", "wayland"}};
    const DisplayEnvironment e = CurrentDisplayEnvironment();
    EXPECT_TRUE(e.wayland_session && !e.x_server && e.platform_chosen);
  }
  {
    // DISPLAY is set but empty, which counts as no X server.
    const DisplayVariables v{{"XDG_SESSION_TYPE", "x11"}, {"DISPLAY", ""}};
    const DisplayEnvironment e = CurrentDisplayEnvironment();
    EXPECT_TRUE(!e.wayland_session && !e.x_server && !e.platform_chosen);
  }
}

TEST(DisplayEnvironmentTest, AWaylandSessionWithAnXServerRunsOnX11) {
  const DisplayVariables v{{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}};
  ApplyDisplayChoice();
  // xcb is Qt's name for its X11 platform.
  EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), "xcb");
}

TEST(DisplayEnvironmentTest, WithoutAnXServerWaylandStaysAndTheUserIsTold) {
  const DisplayVariables v{{"WAYLAND_DISPLAY", "wayland-0"}};
  ::testing::internal::CaptureStderr();
  ApplyDisplayChoice();
  const std::string said = ::testing::internal::GetCapturedStderr();
  // The choice only warns here: the variable stays unset and Qt picks the platform itself.
  EXPECT_FALSE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"));
  EXPECT_NE(said.find("compositor decides where the windows go"), std::string::npos) << said;
}

}  // namespace
}  // namespace zorven
