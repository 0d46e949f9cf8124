// Choosing a tool mode: the resets, the frames erased before the pens change, the pens of each
// mode and the pen-width track bar.

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "app_fixture.h"
#include "toolkit/captions.h"

namespace zorven {

// Two pens are equal only if colour, width and mode all agree. EXPECT_EQ finds this operator and
// the printer below by argument-dependent lookup, so both stand in zorven and not in the unnamed
// namespace of the tests.
bool operator==(const Pen& a, const Pen& b) {
  return a.color == b.color && a.width == b.width && a.mode == b.mode;
}
// The stream goes back to decimal after the colour; otherwise a width of 12 would be printed as c.
void PrintTo(const Pen& pen, std::ostream* os) {
  *os << "colour " << std::hex << pen.color << std::dec << " width " << pen.width
      << (pen.mode == PenMode::Copy ? " copy" : " not-xor");
}

namespace test_support {
namespace {

constexpr ColorValue kBlack = 0x000000;
// Both pictures have this pen after RadioButton1 is chosen.
const Pen kPickPen{kBlack, 1, PenMode::NotXor};

// The button is a pointer to member because the table is built before any form exists; the test
// applies it with form1.*.
struct ModeCase {
  const char* name;
  QRadioButton* TForm1::*button;
  bool drawing;        // the track bar and its labels show, CheckBox8 is unchecked
  bool unchecks_line;  // CheckBox5 is unchecked
  Pen pen;             // both pictures' pen, from the pick mode's, with the track bar at 7
};
void PrintTo(const ModeCase& c, std::ostream* os) {
  *os << c.name;
}

// The last row expects the pick pen because open region changes no pen and the test enters it from
// the pick mode. The whole image row gets the result's width of 1 in the same way, since that mode
// leaves the width alone.
const ModeCase kModes[] = {
    {"pick", &TForm1::RadioButton1, false, false, kPickPen},
    {"whole image", &TForm1::RadioButton6, false, false, kPickPen},
    {"free draw", &TForm1::RadioButton2, true, false, {EmptyColor, 7, PenMode::Copy}},
    {"single line", &TForm1::RadioButton3, true, true, {kBlack, 7, PenMode::NotXor}},
    {"closed regions", &TForm1::RadioButton4, true, true, {EmptyColor, 7, PenMode::Copy}},
    {"open region", &TForm1::RadioButton5, true, true, kPickPen},
};

class ToolModesTest : public AppTest {
 protected:
  // Draws a selection frame into the window as a drag would leave it.
  void ShowFrame(TPictureForm& window, Point a, Point b) {
    // Both corners are stored as well as drawn: a not-xor band vanishes only when the same
    // rectangle is drawn a second time.
    window.SelAnchor = a;
    window.SelCorner = b;
    window.DrawBandRect(a, b, PenMode::NotXor);
    (window.IsSource() ? form1.CheckBox3 : form1.CheckBox2) = true;
  }
  Pen SourcePen() { return source.GetCanvas().pen; }
  Pen ResultPen() { return result.GetCanvas().pen; }
};

class EveryModeTest : public ToolModesTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(EveryModeTest, ChoosingAModeResetsErasesBothFramesAndSetsThePens) {
  const ModeCase& c = GetParam();
  // Copied before any frame is drawn, so equality at the end proves that the frames are gone to
  // the last pixel.
  const Picture start_source = source.Bitmap(), start_result = result.Bitmap();
  // The track bar was left at 7 by a drawing mode; the mode before is not the one chosen.
  ChooseMode(form1.RadioButton2);
  form1.TrackBar1->setValue(7);
  // The mode before must differ, since choosing the current mode again does nothing. For pick it
  // is whole image, which leaves the result's pen at width 7, so the expected width of 1 has to
  // come from the choice.
  ChooseMode(c.button == &TForm1::RadioButton1 ? form1.RadioButton6 : form1.RadioButton1);
  ShowFrame(source, {10, 10}, {40, 30});
  // The corner lies above and left of the anchor, as after a drag towards the top left.
  ShowFrame(result, {50, 60}, {20, 20});
  // Each flag and button gets the opposite of what a reset gives, so an untouched one fails its
  // check. ShowFrame has already set CheckBox2 and CheckBox3.
  form1.CheckBox4 = form1.CheckBox5 = form1.CheckBox6 = form1.CheckBox7 = form1.CheckBox8 = true;
  form1.Button3->setEnabled(true);
  form1.Button6->setEnabled(true);
  form1.Button9->setEnabled(true);
  form1.Button4->setEnabled(false);
  form1.TryAgainOffer();
  form1.Depth1->setValue(70);

  ChooseMode(form1.*c.button);

  EXPECT_EQ(source.Bitmap(), start_source);
  EXPECT_EQ(result.Bitmap(), start_result);
  EXPECT_FALSE(form1.CheckBox2);
  EXPECT_FALSE(form1.CheckBox3);
  EXPECT_FALSE(form1.CheckBox4);
  EXPECT_FALSE(form1.CheckBox6);
  EXPECT_FALSE(form1.CheckBox7);
  // CheckBox5 was set above, so it must survive pick, whole image and free draw.
  EXPECT_EQ(form1.CheckBox5, !c.unchecks_line);
  EXPECT_EQ(form1.CheckBox8, !c.drawing);
  EXPECT_TRUE(form1.Button7->isHidden());
  EXPECT_FALSE(form1.Button7->isEnabled());
  EXPECT_EQ(form1.Button7->text(), QString::fromLatin1(kTryAgainOfferCaption));
  EXPECT_TRUE(form1.Button4->isEnabled());
  EXPECT_FALSE(form1.Button3->isEnabled());
  EXPECT_FALSE(form1.Button6->isEnabled());
  EXPECT_FALSE(form1.Button9->isEnabled());
  EXPECT_EQ(form1.TrackBar1->isHidden(), !c.drawing);
  EXPECT_EQ(form1.Label3->isHidden(), !c.drawing);
  EXPECT_EQ(form1.Label5->isHidden(), !c.drawing);
  EXPECT_EQ(SourcePen(), c.pen);
  EXPECT_EQ(ResultPen(), c.pen);
}

// Without a name generator the runs are numbered from 0; PrintTo adds the mode's name to the
// report.
INSTANTIATE_TEST_SUITE_P(Modes, EveryModeTest, ::testing::ValuesIn(kModes));

TEST_F(ToolModesTest, ClickingTheModeAlreadyChosenChangesNothing) {
  // The frame from this drag must stay, so the picture is copied after it.
  Drag(source, {10, 10}, {40, 30});
  const Picture framed = source.Bitmap();
  form1.TryAgainOffer();
  ChooseMode(form1.RadioButton1);
  EXPECT_EQ(source.Bitmap(), framed);
  EXPECT_TRUE(form1.CheckBox3);
  EXPECT_TRUE(form1.Button3->isEnabled());
  EXPECT_FALSE(form1.Button7->isHidden());

  ChooseMode(form1.RadioButton2);
  form1.CheckBox7 = true;
  form1.TryAgainOffer();
  ChooseMode(form1.RadioButton2);
  EXPECT_TRUE(form1.CheckBox7);
  EXPECT_FALSE(form1.Button7->isHidden());
}

// What either window was left in by a double click or a closing press belongs to the mode before.
TEST_F(ToolModesTest, ChoosingAModeForgetsDoubleClicksAndClosingPressesInBothWindows) {
  // The order makes each step a real change of mode, starting from pick: 2, 4, 1, 5. A repeated
  // button would reset nothing.
  for (QRadioButton* TForm1::*button : {&TForm1::RadioButton2, &TForm1::RadioButton4,
                                        &TForm1::RadioButton1, &TForm1::RadioButton5}) {
    source.DoubleClicked = result.DoubleClicked = true;
    source.ClosePending = result.ClosePending = true;
    ChooseMode(form1.*button);
    EXPECT_FALSE(source.DoubleClicked);
    EXPECT_FALSE(result.DoubleClicked);
    EXPECT_FALSE(source.ClosePending);
    EXPECT_FALSE(result.ClosePending);
  }
}

TEST_F(ToolModesTest, TheTrackBarSetsBothPenWidthsAndKeepsItsPositionForTheNextDrawingMode) {
  ChooseMode(form1.RadioButton2);
  form1.TrackBar1->setValue(7);
  EXPECT_EQ(SourcePen(), (Pen{EmptyColor, 7, PenMode::Copy}));
  form1.TrackBar1->setValue(12);
  EXPECT_EQ(form1.Label5->text(), "12");
  EXPECT_EQ(SourcePen().width, 12);
  EXPECT_EQ(ResultPen().width, 12);
  // Pick puts the width back to 1 and hides the bar, but the bar stays at 12, and single line
  // takes its width from there.
  ChooseMode(form1.RadioButton1);
  EXPECT_EQ(SourcePen(), kPickPen);
  EXPECT_EQ(ResultPen(), kPickPen);
  EXPECT_TRUE(form1.TrackBar1->isHidden());
  ChooseMode(form1.RadioButton3);
  EXPECT_EQ(ResultPen(), (Pen{kBlack, 12, PenMode::NotXor}));
}

// Free draw at 9 comes first, so that a width left alone can be told from one set to 1. Whole
// image then gives the source width 1, while the result changes colour and mode but keeps 9.
TEST_F(ToolModesTest, WholeImageLeavesResultsWidthAndOpenRegionChangesNoPen) {
  ChooseMode(form1.RadioButton2);
  form1.TrackBar1->setValue(9);
  ChooseMode(form1.RadioButton5);
  EXPECT_EQ(SourcePen(), (Pen{EmptyColor, 9, PenMode::Copy}));
  EXPECT_EQ(ResultPen(), (Pen{EmptyColor, 9, PenMode::Copy}));
  ChooseMode(form1.RadioButton6);
  EXPECT_EQ(SourcePen(), kPickPen);
  EXPECT_EQ(ResultPen(), (Pen{kBlack, 9, PenMode::NotXor}));
}

}  // namespace
}  // namespace test_support
}  // namespace zorven
