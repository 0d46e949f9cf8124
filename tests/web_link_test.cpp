// The three link labels: each asks the desktop once for the maker's web page and changes no
// window, also when no browser starts.

#include <QTest>
#include <functional>

#include "app_fixture.h"
#include "toolkit/click_label.h"

namespace zorven::test_support {
namespace {

struct LinkCase {
  const char* name;
  std::function<ClickLabel*(ApplicationWindows&)> link;
  std::function<QWidget*(ApplicationWindows&)> window;
};

void PrintTo(const LinkCase& c, std::ostream* os) {
  *os << c.name;
}

// What a click on a link must leave as it was, for every window of ours.
struct WindowState {
  bool visible;
  QRect geometry;
  QString caption;
  Qt::WindowStates states;
  bool operator==(const WindowState&) const = default;
};

std::vector<WindowState> StateOf(ApplicationWindows& w) {
  std::vector<WindowState> states;
  for (QWidget* window :
       std::initializer_list<QWidget*>{&w.Form1, &w.Form2, &w.Form3, &w.Form4, &w.Form5}) {
    states.push_back({window->isVisible(), window->frameGeometry(), window->windowTitle(),
                      window->windowState()});
  }
  return states;
}

class WebLinkTest : public AppTest, public ::testing::WithParamInterface<LinkCase> {
 protected:
  void SetUp() override {
    // The labels can be clicked only in open windows.
    form1.show();
    help.MakeVisible();
    terms.MakeVisible();
    GetParam().window(windows)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(GetParam().window(windows)));
  }
};

TEST_P(WebLinkTest, AsksOnceForTheMakersPageAndChangesNoWindow) {
  const std::vector<WindowState> before = StateOf(windows);
  QWidget* active = QApplication::activeWindow();
  QTest::mouseClick(GetParam().link(windows), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(platform.opened_pages, std::vector<QUrl>{QUrl("https://www.zorven.example")});
  EXPECT_TRUE(StateOf(windows) == before);
  EXPECT_EQ(QApplication::activeWindow(), active);
  EXPECT_TRUE(platform.messages.empty());
}

TEST_P(WebLinkTest, APageThatDoesNotOpenIsReportedNowhere) {
  platform.web_page_opens = false;
  const std::vector<WindowState> before = StateOf(windows);
  QTest::mouseClick(GetParam().link(windows), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(platform.opened_pages.size(), 1u);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(StateOf(windows) == before);
}

TEST_P(WebLinkTest, APressThatIsReleasedBesideTheLinkOpensNothing) {
  ClickLabel* link = GetParam().link(windows);
  QTest::mousePress(link, Qt::LeftButton, {}, QPoint(2, 2));
  QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(-5, -5));
  EXPECT_TRUE(platform.opened_pages.empty());
}

// A double click comes as press, release, double click, release: one page, as for one click.
TEST_P(WebLinkTest, ADoubleClickOpensThePageOnce) {
  ClickLabel* link = GetParam().link(windows);
  const QPoint at(4, 4);
  QTest::mousePress(link, Qt::LeftButton, {}, at);
  QTest::mouseRelease(link, Qt::LeftButton, {}, at);
  QTest::mouseDClick(link, Qt::LeftButton, {}, at);
  QTest::mouseRelease(link, Qt::LeftButton, {}, at);
  EXPECT_EQ(platform.opened_pages.size(), 1u);
  // The next click is a click of its own.
  QTest::mouseClick(link, Qt::LeftButton, {}, at);
  EXPECT_EQ(platform.opened_pages.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    ThreeLinks, WebLinkTest,
    ::testing::Values(
        LinkCase{"ControlWindow_Label4", [](ApplicationWindows& w) { return w.Form1.Label4; },
                 [](ApplicationWindows& w) -> QWidget* { return &w.Form1; }},
        LinkCase{"Help_Label13", [](ApplicationWindows& w) { return w.Form4.Label13; },
                 [](ApplicationWindows& w) -> QWidget* { return &w.Form4; }},
        LinkCase{"Terms_Label13", [](ApplicationWindows& w) { return w.Form5.Label13; },
                 [](ApplicationWindows& w) -> QWidget* { return &w.Form5; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zorven::test_support
