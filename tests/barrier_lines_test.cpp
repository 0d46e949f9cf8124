// The drawing modes on the real windows: FREE DRAW / ERASER, SINGLE LINE, CLOSED REGIONS and
// OPEN REGION, with their rubber lines, snapshots and what one Undo takes back.

#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include "app_fixture.h"
#include "engine/canvas.h"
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

}  // namespace
}  // namespace zorven::test_support
