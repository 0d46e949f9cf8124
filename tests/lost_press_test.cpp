// A press whose release never comes: its window is hidden, or a message box blocks it (Qt gives
// the release to no one). The press ends there, what it showed for the drag is erased, and the
// keys that wait for the end of a press act again. So too for the controls that could change a
// drag's figure under it: a mode chosen ends the press, a width chosen redraws its rubber line.

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include "app_fixture.h"
#include "engine/canvas.h"
#include "picture_windows/picture_image.h"
#include "text_picture.h"

namespace zorven::test_support {
namespace {

using Rows = std::vector<std::string>;

struct Mode {
  std::string name;
  QRadioButton* TForm1::*button;
};
void PrintTo(const Mode& mode, std::ostream* os) {
  *os << mode.name;
}

// The modes whose drag shows a figure: the pick mode's frame and the line modes' rubber line.
const Mode kModes[] = {{"Pick", &TForm1::RadioButton1},
                       {"SingleLine", &TForm1::RadioButton3},
                       {"ClosedRegions", &TForm1::RadioButton4},
                       {"OpenRegion", &TForm1::RadioButton5}};

// How the release is lost: the window is hidden, the fake platform's message box blocks it, or a
// real modal window of Qt's does.
enum class Loss { HiddenAndShown, BlockedByAMessageBox, BlockedByAModalWindow };
void PrintTo(Loss loss, std::ostream* os) {
  *os << (loss == Loss::HiddenAndShown         ? "HiddenAndShown"
          : loss == Loss::BlockedByAMessageBox ? "BlockedByAMessageBox"
                                               : "BlockedByAModalWindow");
}

class LostPressTest : public AppTest {
 protected:
  void SetUp() override {
    SetPictures(PictureFromText(Rows(8, std::string(12, 'a'))),
                PictureFromText(Rows(8, std::string(12, 'b'))));
    form1.show();  // the keys belong to the control window
    source.show();
    Activate();
  }
  void Activate() {
    source.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&source));
  }
  // How many times Ctrl+Z, typed into SOURCE, pressed an enabled Undo.
  int UndoKeyPresses() {
    form1.Button16->setEnabled(true);
    QSignalSpy clicked(form1.Button16, &QPushButton::clicked);
    QTest::keyClick(&source, Qt::Key_Z, Qt::ControlModifier);
    return static_cast<int>(clicked.count());
  }
};

class EachModeAndLossTest : public LostPressTest,
                            public ::testing::WithParamInterface<std::tuple<Mode, Loss>> {};

TEST_P(EachModeAndLossTest, EndsThePressErasesItsFigureAndLetsTheKeysAct) {
  const auto& [mode, loss] = GetParam();
  ChooseMode(form1.*mode.button);
  const Picture before = source.Bitmap();
  Press(source, {2, 2});
  MoveTo(source, {9, 6}, Qt::LeftButton);
  ASSERT_NE(source.Bitmap(), before) << "the drag shows no figure";

  if (loss == Loss::HiddenAndShown) {
    source.hide();
    source.show();
    Activate();
  } else if (loss == Loss::BlockedByAMessageBox) {
    platform.ShowMessage(&form1, QStringLiteral("a message"));
  } else {
    QDialog modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    modal.close();
    Activate();
  }
  EXPECT_FALSE(source.Image1->PressUnderWay());
  EXPECT_EQ(source.Bitmap(), before);
  // Hovering draws no frame or rubber line, and the release, should it come after all, draws no
  // barrier and offers no selection.
  MoveTo(source, {4, 7});
  Release(source, {4, 7});
  EXPECT_EQ(source.Bitmap(), before);
  EXPECT_FALSE(form1.Button3->isEnabled()) << "Move Rect offers a selection";
  EXPECT_EQ(UndoKeyPresses(), 1);
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Mode, Loss>>& info) {
  std::ostringstream name;
  name << std::get<0>(info.param).name << '_';
  PrintTo(std::get<1>(info.param), &name);
  return name.str();
}

INSTANTIATE_TEST_SUITE_P(Modes, EachModeAndLossTest,
                         ::testing::Combine(::testing::ValuesIn(kModes),
                                            ::testing::Values(Loss::HiddenAndShown,
                                                              Loss::BlockedByAMessageBox,
                                                              Loss::BlockedByAModalWindow)),
                         CaseName);

class EachModeTest : public LostPressTest, public ::testing::WithParamInterface<Mode> {};

// No mouse reaches the control window during a drag, but a key could: a mode chosen then ends
// the press too, and its figure goes with the pen it was drawn with.
TEST_P(EachModeTest, AModeChosenDuringTheDragEndsThePress) {
  const Mode& mode = GetParam();
  ChooseMode(form1.*mode.button);
  const Picture before = source.Bitmap();
  Press(source, {2, 2});
  MoveTo(source, {9, 6}, Qt::LeftButton);
  QRadioButton* other = mode.button == kModes[0].button ? form1.RadioButton3 : form1.RadioButton1;
  other->click();
  EXPECT_FALSE(source.Image1->PressUnderWay());
  EXPECT_EQ(source.Bitmap(), before);
  MoveTo(source, {4, 7}, Qt::LeftButton);
  Release(source, {4, 7});
  EXPECT_EQ(source.Bitmap(), before);
}

INSTANTIATE_TEST_SUITE_P(Modes, EachModeTest, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return info.param.name; });

// A rubber line is drawn anew at a width chosen during the drag, so that its erase takes out
// what is there; the barrier takes the new width.
TEST_F(LostPressTest, AWidthChosenUnderARubberLineLeavesOnlyTheBarrier) {
  ChooseMode(form1.RadioButton3);
  form1.TrackBar1->setValue(1);
  const Picture before = source.Bitmap();
  Press(source, {1, 4});
  MoveTo(source, {10, 4}, Qt::LeftButton);
  form1.TrackBar1->setValue(3);
  MoveTo(source, {10, 5}, Qt::LeftButton);
  form1.TrackBar1->setValue(2);
  Release(source, {10, 5});
  Picture expected = before;
  Canvas canvas(expected);
  canvas.pen = {EmptyColor, 2, PenMode::Copy};
  canvas.Line({1, 4}, {10, 5});
  EXPECT_EQ(TextFromPicture(source.Bitmap()), TextFromPicture(expected));
}

// The second press of a double click whose extraction fails with a message: the press that
// started the selection there ends with the message box, and no release follows.
TEST_F(LostPressTest, APressWhoseHandlerShowsAMessageBoxEnds) {
  form1.SpinEdit1.Bind([] { throw std::runtime_error("the fill ran out of memory"); });
  const Picture before = source.Bitmap();
  Press(source, {3, 3});
  Release(source, {3, 3});
  QTest::mouseDClick(source.Image1, Qt::LeftButton, {}, QPoint(3, 3));
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_FALSE(source.Image1->PressUnderWay());
  EXPECT_FALSE(source.RubberBandActive);
  MoveTo(source, {9, 6});
  EXPECT_EQ(source.Bitmap(), before) << "hovering drew a frame";
  EXPECT_EQ(UndoKeyPresses(), 1);
}

// A free-hand stroke stays as drawn, and Undo takes it back as after a release.
TEST_F(LostPressTest, AFreeDrawStrokeStaysAndUndoTakesItBack) {
  ChooseMode(form1.RadioButton2);
  const Picture before = source.Bitmap();
  Press(source, {2, 2});
  MoveTo(source, {9, 2}, Qt::LeftButton);
  const Picture stroke = source.Bitmap();
  ASSERT_NE(stroke, before);
  source.hide();
  EXPECT_EQ(source.Bitmap(), stroke);
  ASSERT_TRUE(form1.Button16->isEnabled());
  QTest::mouseClick(form1.Button16, Qt::LeftButton);
  EXPECT_EQ(source.Bitmap(), before);
}

// The program ended during a drag (Ctrl+Q acts then): the windows' destructors hide them, which
// ends the press after each window's own parts are gone. Under the sanitizers a use of them fails.
TEST(LostPressAtTheEndTest, WindowsDestroyedDuringADragEndItQuietly) {
  FakePlatform platform;
  auto windows = std::make_unique<ApplicationWindows>(platform);
  TForm2& source = windows->Form2;
  source.show();
  windows->Form1.RadioButton3->click();  // SINGLE LINE, with its rubber line
  // Sent directly, so that no mouse state of the test tool outlives the test with the button held.
  for (const auto& [type, at] : {std::pair{QEvent::MouseButtonPress, QPoint(2, 2)},
                                 std::pair{QEvent::MouseMove, QPoint(9, 6)}}) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, source.Image1->mapToGlobal(at), button, Qt::LeftButton, {});
    QApplication::sendEvent(source.Image1, &event);
  }
  ASSERT_TRUE(source.Image1->PressUnderWay());
  windows.reset();
  EXPECT_TRUE(platform.messages.empty());
}

}  // namespace
}  // namespace zorven::test_support
