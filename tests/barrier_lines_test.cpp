// The drawing modes on the real windows: FREE DRAW / ERASER, SINGLE LINE, CLOSED REGIONS and
// OPEN REGION, with their rubber lines, snapshots and what one Undo takes back.

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <algorithm>

#include "app_fixture.h"
#include "engine/canvas.h"
#include "picture_windows/picture_image.h"
#include "text_picture.h"

namespace zorven::test_support {
namespace {

using Rows = std::vector<std::string>;

class BarrierLinesTest : public AppTest {
 protected:
  void SetUp() override {
    SetPictures(PictureFromText(Rows(8, std::string(12, 'a'))),
                PictureFromText(Rows(8, std::string(12, 'b'))));
  }
  // The picture with barrier lines drawn straight onto it, as the mode must leave it.
  static Picture WithLines(Picture picture, std::int32_t width,
                           std::initializer_list<std::pair<Point, Point>> lines) {
    Canvas canvas(picture);
    canvas.pen = {EmptyColor, width, PenMode::Copy};
    for (const auto& [from, to] : lines)
      canvas.Line(from, to);
    return picture;
  }
  // Presses at `from`, moves through `via` with the button held and releases at the last point.
  static void DragThrough(TPictureForm& window, QPoint from, std::initializer_list<QPoint> via) {
    Press(window, from);
    QPoint last = from;
    for (const QPoint p : via) {
      MoveTo(window, p, Qt::LeftButton);
      last = p;
    }
    Release(window, last);
  }
  // A double click at `at` whose second press moves to `via` and is released at `release`.
  static void DoubleClickMovingTo(TPictureForm& window, QPoint at, QPoint via, QPoint release) {
    Press(window, at);
    Release(window, at);
    QTest::mouseDClick(window.Image1, Qt::LeftButton, {}, at);
    MoveTo(window, via, Qt::LeftButton);
    Release(window, release);
  }
  // A key typed into SOURCE as the active window. The keys belong to the control window, which
  // the program shows when it starts.
  void TypeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    form1.show();
    if (QApplication::activeWindow() != &source) {
      source.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&source));
    }
    QTest::keyClick(&source, key, modifiers);
  }
  bool UndoEnabled() const { return form1.Button16->isEnabled(); }
  bool RedoEnabled() const { return form1.Button17->isEnabled(); }
  void Undo() { QTest::mouseClick(form1.Button16, Qt::LeftButton); }
};

TEST_F(BarrierLinesTest, FreeDrawStrokeFollowsThePointerInEmptyColourAndUndoTakesItBack) {
  ChooseMode(form1.RadioButton2);
  form1.TrackBar1->setValue(1);
  const Picture before = source.Bitmap();
  Press(source, {1, 1});
  MoveTo(source, {5, 1}, Qt::LeftButton);
  MoveTo(source, {5, 4}, Qt::LeftButton);
  EXPECT_FALSE(UndoEnabled());  // the buttons change at the release
  Release(source, {5, 4});
  EXPECT_EQ(TextFromPicture(source.Bitmap()), (Rows{
                                                  "aaaaaaaaaaaa",
                                                  "a.....aaaaaa",
                                                  "aaaaa.aaaaaa",
                                                  "aaaaa.aaaaaa",
                                                  "aaaaa.aaaaaa",
                                                  "aaaaaaaaaaaa",
                                                  "aaaaaaaaaaaa",
                                                  "aaaaaaaaaaaa",
                                              }));
  EXPECT_TRUE(UndoEnabled());
  EXPECT_FALSE(RedoEnabled());
  EXPECT_FALSE(source.FreeDrawActive);
  // A move after the release draws nothing.
  MoveTo(source, {10, 6});
  Undo();
  EXPECT_EQ(source.Bitmap(), before);
}

TEST_F(BarrierLinesTest, FreeDrawTakesTheTrackBarsWidthInEitherWindow) {
  ChooseMode(form1.RadioButton2);
  form1.TrackBar1->setValue(3);
  const Picture before = result.Bitmap();
  DragThrough(result, {2, 4}, {{9, 4}});
  EXPECT_EQ(result.Bitmap(), WithLines(before, 3, {{{2, 4}, {9, 4}}}));
}

TEST_F(BarrierLinesTest, FreeDrawPressAndReleaseWithoutAMoveDrawsNothingButTakesASnapshot) {
  ChooseMode(form1.RadioButton2);
  const Picture before = source.Bitmap();
  form1.UndoSource = Picture(1, 1);
  Click(source, {4, 4});
  EXPECT_EQ(source.Bitmap(), before);
  EXPECT_EQ(form1.UndoSource, before);
  EXPECT_EQ(form1.UndoResult, result.Bitmap());
  EXPECT_TRUE(UndoEnabled());
  EXPECT_FALSE(RedoEnabled());
}

TEST_F(BarrierLinesTest, SingleLineShowsOneRubberLineWhileDraggingAndLeavesOnlyTheBarrier) {
  ChooseMode(form1.RadioButton3);
  form1.TrackBar1->setValue(1);
  const Picture before = source.Bitmap();
  Press(source, {1, 1});
  EXPECT_TRUE(form1.CheckBox5);
  EXPECT_TRUE(UndoEnabled());
  EXPECT_EQ(source.Bitmap(), before);  // nothing drawn at the press
  MoveTo(source, {6, 6}, Qt::LeftButton);
  MoveTo(source, {10, 1}, Qt::LeftButton);
  // Only the latest rubber line, in inverted colours.
  EXPECT_EQ(TextFromPicture(source.Bitmap())[1], "a??????????a");
  EXPECT_EQ(TextFromPicture(source.Bitmap())[4], std::string(12, 'a'));
  Release(source, {10, 1});
  EXPECT_FALSE(form1.CheckBox5);
  EXPECT_EQ(TextFromPicture(source.Bitmap())[1], "a..........a");
  EXPECT_EQ(source.Bitmap(), WithLines(before, 1, {{{1, 1}, {10, 1}}}));
  Undo();
  EXPECT_EQ(source.Bitmap(), before);
}

TEST_F(BarrierLinesTest, SingleLineOfEveryWidthLeavesNoTraceOfTheRubberLine) {
  ChooseMode(form1.RadioButton3);
  SetPictures(PictureFromText(Rows(50, std::string(70, 'a'))),
              PictureFromText(Rows(50, std::string(70, 'b'))));
  for (const int width : {1, 2, 3, 7, 20}) {
    form1.TrackBar1->setValue(width);
    const Picture before = result.Bitmap();
    DragThrough(result, {10, 10}, {{30, 45}, {55, 30}, {60, 40}});
    EXPECT_EQ(result.Bitmap(), WithLines(before, width, {{{10, 10}, {60, 40}}}))
        << "width " << width;
  }
}

// Three clicks and a double click, as the user closes a triangle-like region.
const Point P0{1, 1}, P1{9, 1}, P2{9, 6}, P3{2, 6};

TEST_F(BarrierLinesTest, ClosedRegionIsClosedByTheDoubleClickAndOneUndoRemovesTheClosingEdge) {
  ChooseMode(form1.RadioButton4);
  form1.TrackBar1->setValue(1);
  const Picture before = source.Bitmap();
  Click(source, {P0.X, P0.Y});
  EXPECT_TRUE(form1.CheckBox6);
  Click(source, {P1.X, P1.Y});
  Click(source, {P2.X, P2.Y});
  DoubleClick(source, {P3.X, P3.Y});
  EXPECT_FALSE(form1.CheckBox6);
  EXPECT_FALSE(source.ClosePending);
  EXPECT_FALSE(source.DoubleClicked);
  const Picture open = WithLines(before, 1, {{P0, P1}, {P1, P2}, {P2, P3}});
  EXPECT_EQ(source.Bitmap(), WithLines(open, 1, {{P0, P3}}));
  Undo();
  EXPECT_EQ(source.Bitmap(), open);
}

TEST_F(BarrierLinesTest, OpenRegionEndsAtTheDoubleClickWithoutClosingAndUndoRemovesTheLastEdge) {
  ChooseMode(form1.RadioButton5);
  form1.TrackBar1->setValue(1);
  const Picture before = result.Bitmap();
  Click(result, {P0.X, P0.Y});
  EXPECT_TRUE(form1.CheckBox7);
  Click(result, {P1.X, P1.Y});
  Click(result, {P2.X, P2.Y});
  DoubleClick(result, {P3.X, P3.Y});
  EXPECT_FALSE(form1.CheckBox7);
  EXPECT_FALSE(result.DoubleClicked);
  EXPECT_EQ(result.Bitmap(), WithLines(before, 1, {{P0, P1}, {P1, P2}, {P2, P3}}));
  Undo();
  EXPECT_EQ(result.Bitmap(), WithLines(before, 1, {{P0, P1}, {P1, P2}}));
}

TEST_F(BarrierLinesTest, TheFirstPressOfARegionMayBeADrag) {
  ChooseMode(form1.RadioButton5);
  form1.TrackBar1->setValue(2);
  const Picture before = source.Bitmap();
  DragThrough(source, {1, 2}, {{4, 4}, {8, 5}});
  EXPECT_EQ(source.Bitmap(), WithLines(before, 2, {{{1, 2}, {8, 5}}}));
}

TEST_F(BarrierLinesTest, AModeChangeMidRegionKeepsItsEdgesAndTheNextPressStartsAnew) {
  ChooseMode(form1.RadioButton4);
  form1.TrackBar1->setValue(1);
  const Picture before = source.Bitmap();
  Click(source, {P0.X, P0.Y});
  Click(source, {P1.X, P1.Y});
  ChooseMode(form1.RadioButton2);
  ChooseMode(form1.RadioButton4);
  EXPECT_FALSE(form1.CheckBox6);
  Click(source, {P2.X, P2.Y});
  Click(source, {P3.X, P3.Y});
  EXPECT_EQ(source.Bitmap(), WithLines(before, 1, {{P0, P1}, {P2, P3}}));
}

TEST_F(BarrierLinesTest, ARingStopsTheFillSoADoubleClickInsideMovesOnlyTheInside) {
  ChooseMode(form1.RadioButton4);
  form1.TrackBar1->setValue(1);
  Click(source, {2, 1});
  Click(source, {9, 1});
  Click(source, {9, 6});
  DoubleClick(source, {2, 6});
  ChooseMode(form1.RadioButton1);
  DoubleClick(source, {5, 3});
  const Rows emptied_inside = {
      "aaaaaaaaaaaa", "aa........aa", "aa........aa", "aa........aa",
      "aa........aa", "aa........aa", "aa........aa", "aaaaaaaaaaaa",
  };
  EXPECT_EQ(TextFromPicture(source.Bitmap()), emptied_inside);
  EXPECT_EQ(TextFromPicture(result.Bitmap()), (Rows{
                                                  "bbbbbbbbbbbb",
                                                  "bbbbbbbbbbbb",
                                                  "bbbaaaaaabbb",
                                                  "bbbaaaaaabbb",
                                                  "bbbaaaaaabbb",
                                                  "bbbaaaaaabbb",
                                                  "bbbbbbbbbbbb",
                                                  "bbbbbbbbbbbb",
                                              }));
}

TEST_F(BarrierLinesTest, TwoSingleLinesAndOneUndoTakeBackTheSecondLineOnly) {
  ChooseMode(form1.RadioButton3);
  form1.TrackBar1->setValue(1);
  const Picture before = source.Bitmap();
  DragThrough(source, {1, 1}, {{10, 1}});
  DragThrough(source, {1, 6}, {{5, 2}, {10, 4}});
  EXPECT_EQ(source.Bitmap(), WithLines(before, 1, {{{1, 1}, {10, 1}}, {{1, 6}, {10, 4}}}));
  Undo();
  EXPECT_EQ(source.Bitmap(), WithLines(before, 1, {{{1, 1}, {10, 1}}}));
}

// Undo waits for the end of the drag: typed while the button is held it takes nothing back, and
// the line drawn at the release is one line, which a later Undo takes back and Redo brings back.
TEST_F(BarrierLinesTest, UndoKeyDuringALineDragDoesNothing) {
  ChooseMode(form1.RadioButton3);
  form1.TrackBar1->setValue(1);
  const Picture before = source.Bitmap();
  DragThrough(source, {1, 1}, {{10, 1}});
  const Picture first = source.Bitmap();
  ASSERT_NE(first, before);
  Press(source, {1, 3});
  MoveTo(source, {10, 6}, Qt::LeftButton);
  TypeKey(Qt::Key_Z);
  MoveTo(source, {10, 3}, Qt::LeftButton);
  Release(source, {10, 3});
  const Picture both = WithLines(first, 1, {{{1, 3}, {10, 3}}});
  EXPECT_EQ(source.Bitmap(), both);
  TypeKey(Qt::Key_Z);
  EXPECT_EQ(source.Bitmap(), first);
  TypeKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(source.Bitmap(), both);
}

// Open Picture waits for the end of a stroke: typed during it, it asks for no file (the fake
// platform fails the test if it is asked) and the stroke goes on in the same picture.
TEST_F(BarrierLinesTest, OpenPictureKeyDuringAStrokeDoesNothing) {
  ChooseMode(form1.RadioButton2);
  form1.TrackBar1->setValue(1);
  const Picture before = source.Bitmap();
  Press(source, {1, 1});
  MoveTo(source, {5, 1}, Qt::LeftButton);
  TypeKey(Qt::Key_O);
  MoveTo(source, {5, 4}, Qt::LeftButton);
  Release(source, {5, 4});
  EXPECT_TRUE(platform.dialog_filters.empty());
  EXPECT_EQ(source.Bitmap(), WithLines(before, 1, {{{1, 1}, {5, 1}}, {{5, 1}, {5, 4}}}));
}

// The three line modes, each starting at a press that begins a line or a region.
struct LineModeCase {
  const char* name;
  QRadioButton* TForm1::*button;
};
void PrintTo(const LineModeCase& c, std::ostream* os) {
  *os << c.name;
}
const LineModeCase kSingleLine{"single line", &TForm1::RadioButton3};
const LineModeCase kClosedRegions{"closed regions", &TForm1::RadioButton4};
const LineModeCase kOpenRegion{"open region", &TForm1::RadioButton5};

std::string CaseName(const ::testing::TestParamInfo<LineModeCase>& info) {
  std::string name = info.param.name;
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

class EachLineModeTest : public BarrierLinesTest,
                         public ::testing::WithParamInterface<LineModeCase> {
 protected:
  void ChooseIt(int width) {
    ChooseMode(form1.*GetParam().button);
    form1.TrackBar1->setValue(width);
  }
};

// The pointer may jitter between the last move and the release: the rubber line to the last move
// point goes, and the barrier runs to the release point.
TEST_P(EachLineModeTest, AReleaseOffTheLastMovePointLeavesOnlyTheBarrierToIt) {
  ChooseIt(3);
  const Picture before = result.Bitmap();
  Press(result, {1, 1});
  MoveTo(result, {6, 6}, Qt::LeftButton);
  Release(result, {10, 2});
  EXPECT_EQ(result.Bitmap(), WithLines(before, 3, {{{1, 1}, {10, 2}}}));
}

INSTANTIATE_TEST_SUITE_P(LineModes, EachLineModeTest,
                         ::testing::Values(kSingleLine, kClosedRegions, kOpenRegion), CaseName);

class EachRegionModeTest : public EachLineModeTest {
 protected:
  bool Closed() const { return GetParam().button == kClosedRegions.button; }
  bool RegionUnderWay() const { return Closed() ? form1.CheckBox6 : form1.CheckBox7; }
};

TEST_P(EachRegionModeTest, ALaterVertexMadeByADragIsWhereTheDragIsReleased) {
  ChooseIt(1);
  const Picture before = source.Bitmap();
  Click(source, {P0.X, P0.Y});
  // Pressed away from the last vertex: the edge still runs from that vertex.
  DragThrough(source, {5, 5}, {{7, 3}, {P1.X, P1.Y}});
  EXPECT_EQ(source.Bitmap(), WithLines(before, 1, {{P0, P1}}));
  Click(source, {P2.X, P2.Y});
  EXPECT_EQ(source.Bitmap(), WithLines(before, 1, {{P0, P1}, {P1, P2}}));
}

// A double click in another mode leaves its window double-clicked; the mode change forgets it, so
// that the region's first press is an ordinary one: it takes a snapshot, starts the region and
// draws its edge.
TEST_P(EachRegionModeTest, AModeChangeForgetsADoubleClickOfTheModeBefore) {
  SetPictures(PictureFromText({"aaaaaaaaaaaa", "aaaaaaaaaaaa", "aaaaaaaaaaaa", "aaaaaaaaaaaa",
                               "aaaaaaaaaaaa", "aaaaaaaaaaaa", "aaaaaaaaaaaa", "cccccccccccc"}),
              PictureFromText(Rows(8, std::string(12, '.'))));
  ChooseMode(form1.RadioButton6);
  DoubleClick(source, {3, 7});  // moves the bottom row
  ASSERT_TRUE(source.DoubleClicked);
  ChooseIt(1);
  EXPECT_FALSE(source.DoubleClicked);
  EXPECT_FALSE(result.DoubleClicked);
  const Picture before = source.Bitmap();
  DragThrough(source, {1, 1}, {{6, 5}, {10, 4}});
  EXPECT_EQ(source.Bitmap(), WithLines(before, 1, {{{1, 1}, {10, 4}}}));
  EXPECT_TRUE(RegionUnderWay());
  Undo();
  EXPECT_EQ(source.Bitmap(), before);
}

// Each window has its own vertices: a press in the other window starts a region there instead
// of continuing one from that window's old last vertex.
TEST_P(EachRegionModeTest, APressInTheOtherWindowStartsARegionThere) {
  ChooseIt(1);
  const Picture before_source = source.Bitmap(), before_result = result.Bitmap();
  const Point Q0{3, 2}, Q1{8, 5};
  Click(source, {P0.X, P0.Y});
  Click(source, {P1.X, P1.Y});
  Click(result, {Q0.X, Q0.Y});
  Click(result, {Q1.X, Q1.Y});
  EXPECT_EQ(result.Bitmap(), WithLines(before_result, 1, {{Q0, Q1}}));
  // Back in SOURCE, RESULT's region gives way to a new one.
  Click(source, {P2.X, P2.Y});
  Click(source, {P3.X, P3.Y});
  EXPECT_EQ(source.Bitmap(), WithLines(before_source, 1, {{P0, P1}, {P2, P3}}));
}

TEST_P(EachRegionModeTest, MovingDuringTheEndingPressLeavesNoRubberLine) {
  ChooseIt(2);
  const Picture before = source.Bitmap();
  Click(source, {P0.X, P0.Y});
  Click(source, {P1.X, P1.Y});
  Click(source, {P2.X, P2.Y});
  // The second press wanders off and is released back on its own pixel without a move there.
  DoubleClickMovingTo(source, {P3.X, P3.Y}, {6, 3}, {P3.X, P3.Y});
  const Picture edges = WithLines(before, 2, {{P0, P1}, {P1, P2}, {P2, P3}});
  EXPECT_EQ(source.Bitmap(), Closed() ? WithLines(edges, 2, {{P0, P3}}) : edges);
  EXPECT_FALSE(RegionUnderWay());
}

INSTANTIATE_TEST_SUITE_P(RegionModes, EachRegionModeTest,
                         ::testing::Values(kClosedRegions, kOpenRegion), CaseName);

// The two clicks of the closing double click on different pixels: the last edge ends at the
// first, the closing edge at the second, and the edge between them completes the ring, so that a
// fill inside stays inside.
TEST_F(BarrierLinesTest, AClosingDoubleClickOnTwoPixelsClosesTheRingThroughBoth) {
  ChooseMode(form1.RadioButton4);
  form1.TrackBar1->setValue(1);
  const Picture before = source.Bitmap();
  const Point A{2, 1}, B{9, 1}, C{9, 6}, first{2, 6}, second{5, 4};
  Click(source, {A.X, A.Y});
  Click(source, {B.X, B.Y});
  Click(source, {C.X, C.Y});
  Press(source, {first.X, first.Y});
  Release(source, {first.X, first.Y});
  QTest::mouseDClick(source.Image1, Qt::LeftButton, {}, {second.X, second.Y});
  Release(source, {second.X, second.Y});
  EXPECT_EQ(source.Bitmap(),
            WithLines(before, 1, {{A, B}, {B, C}, {C, first}, {first, second}, {A, second}}));

  ChooseMode(form1.RadioButton1);
  DoubleClick(source, {7, 3});
  EXPECT_EQ(source.Bitmap().Pixel(7, 3), EmptyColor) << "the inside moved";
  const QRect ring(2, 1, 8, 6);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 12; ++x) {
      if (ring.contains(x, y)) continue;
      ASSERT_EQ(source.Bitmap().Pixel(x, y), before.Pixel(x, y)) << x << ',' << y;
    }
  }
}

}  // namespace
}  // namespace zorven::test_support
