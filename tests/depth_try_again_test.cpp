// DEPTH, MIN and MAX, and Try Again in the pick and whole-image modes.

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include "app_fixture.h"
#include "text_picture.h"
#include "toolkit/captions.h"
#include "toolkit/click_label.h"

namespace zorven::test_support {
namespace {

using Rows = std::vector<std::string>;

// Names the two states of the Try Again button that the tests tell apart. A change of DEPTH arms
// it, and a finished extraction or retry offers it.
class DepthTest : public AppTest {
 protected:
  // Says nothing about visibility, since the button can be armed while hidden.
  bool Armed() const {
    return form1.Button7->isEnabled() &&
           form1.Button7->text() == QString::fromLatin1(kTryAgainArmedCaption);
  }
  // Asks isHidden, which reports whether the button itself was hidden, and so does not depend on
  // the form being on screen.
  bool Offered() const {
    return !form1.Button7->isHidden() && !form1.Button7->isEnabled() &&
           form1.Button7->text() == QString::fromLatin1(kTryAgainOfferCaption);
  }
};

struct LabelCase {
  int position;
  const char* label;
};

TEST_F(DepthTest, Label12ShowsThreeTimesThePositionWithoutTheLeadingBlank) {
  // The track bar starts at 60, and setting a value it already has sends no signal. That is why 60
  // comes after 61 here.
  for (const LabelCase c :
       {LabelCase{1, "3"}, LabelCase{61, "183"}, LabelCase{60, "180"}, LabelCase{256, "768"}}) {
    form1.Depth1->setValue(c.position);
    EXPECT_EQ(form1.Label12->text(), c.label);
    EXPECT_EQ(form1.DepthValue(), c.position);
  }
}

// The label starts with a leading blank and the bar stands at 60, but the stored depth is filled
// in only by the first change or, as the next test shows, by an extraction.
TEST_F(DepthTest, DepthValueStaysZeroUntilTheTrackBarFirstChanges) {
  EXPECT_EQ(form1.DepthValue(), 0);
  EXPECT_EQ(form1.Label12->text(), " 180");
  form1.Depth1->setValue(61);
  EXPECT_EQ(form1.DepthValue(), 61);
}

TEST_F(DepthTest, ASeedFillRunTakesTheTrackBarsPositionIntoDepthValue) {
  DoubleClick(source, {5, 5});
  EXPECT_EQ(form1.DepthValue(), 60);
}

TEST_F(DepthTest, AChangeArmsAHiddenButtonButLeavesItHidden) {
  form1.Depth1->setValue(70);
  EXPECT_TRUE(Armed());
  EXPECT_TRUE(form1.Button7->isHidden());
}

TEST_F(DepthTest, MinAndMaxSetTheEnds) {
  form1.Label9Click();
  EXPECT_EQ(form1.Depth1->value(), 256);
  EXPECT_EQ(form1.Label12->text(), "768");
  form1.Label8Click();
  EXPECT_EQ(form1.Depth1->value(), 1);
  EXPECT_EQ(form1.Label12->text(), "3");
}

// A double click on MIN or MAX is one click: the label reports one click and the depth is set
// once.
TEST_F(DepthTest, ADoubleClickOnMinOrMaxIsOneClick) {
  struct Case {
    ClickLabel* label;
    int depth;
  };
  for (const Case& c : {Case{form1.Label8, 1}, Case{form1.Label9, 256}}) {
    // The spies are new for each label, so the counts start at 0.
    QSignalSpy clicked(c.label, &ClickLabel::Clicked);
    QSignalSpy changed(form1.Depth1, &QSlider::valueChanged);
    const QPoint at(3, 3);
    QTest::mousePress(c.label, Qt::LeftButton, {}, at);
    QTest::mouseRelease(c.label, Qt::LeftButton, {}, at);
    // Qt delivers a double click as press, release, double click, release. The second release must
    // not count as another click.
    QTest::mouseDClick(c.label, Qt::LeftButton, {}, at);
    QTest::mouseRelease(c.label, Qt::LeftButton, {}, at);
    EXPECT_EQ(clicked.count(), 1) << c.label->text().toStdString();
    // Setting the same depth twice would send one signal too, so it is the click count above that
    // exposes a second click.
    EXPECT_EQ(changed.count(), 1) << c.label->text().toStdString();
    EXPECT_EQ(form1.Depth1->value(), c.depth);
  }
}

// The first setValue arms the button and TryAgainOffer takes that back. MIN then sets 1 again,
// which is no change, so the offer stands.
TEST_F(DepthTest, MinAtOneAlreadyChangesNothing) {
  form1.Depth1->setValue(1);
  form1.TryAgainOffer();
  form1.Label8Click();
  EXPECT_TRUE(Offered());
}

// Unlike a click on MIN, a scroll step at the end of the range counts as a use of the bar, even
// though the value can't go below 1 and no valueChanged is sent.
TEST_F(DepthTest, AScrollActionThatLeavesThePositionStillArms) {
  form1.Depth1->setValue(1);
  form1.TryAgainOffer();
  form1.Depth1->triggerAction(QSlider::SliderSingleStepSub);
  EXPECT_EQ(form1.Depth1->value(), 1);
  EXPECT_TRUE(Armed());
}

TEST_F(DepthTest, AScrollActionThatMovesRunsTheChangeOnce) {
  int changes = 0;
  QObject::connect(form1.Depth1, &QSlider::valueChanged, [&] { ++changes; });
  form1.Depth1->triggerAction(QSlider::SliderPageStepAdd);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(form1.Label12->text(), QString::number(form1.Depth1->value() * 3));
}

// Three shades: x is within 10 of y, y within 10 of z, z and x 20 apart; q is far from all.
class TryAgainTest : public DepthTest {
 protected:
  // The steps of 10 per channel decide which shades a depth takes in: from x, depth 5 takes x
  // alone, 15 adds y and 30 adds z.
  const Legend legend = {{'.', EmptyColor},
                         {'x', Rgb(100, 100, 100)},
                         {'y', Rgb(110, 110, 110)},
                         {'z', Rgb(120, 120, 120)},
                         {'q', Rgb(10, 200, 10)}};
  const Rows kStart = {"xyzq", "xyzq"};
  void SetUp() override {
    SetPictures(PictureFromText(kStart, legend), PictureFromText({"....", "...."}, legend));
  }
  Rows Source() const { return TextFromPicture(source.Bitmap(), legend); }
  Rows Result() const { return TextFromPicture(result.Bitmap(), legend); }
  // A right-button press gives no click, so it leaves Try Again offered while it moves the pick
  // cells and the active window.
  static void PressWithTheRightButton(TPictureForm& window, QPoint p) {
    Press(window, p, Qt::RightButton);
    Release(window, p, Qt::RightButton);
  }
};

// Each retry works on the pictures as they were before the extraction, so the larger depth
// collects x and y together. Continuing from the emptied picture would find white at the pick
// point.
TEST_F(TryAgainTest, SeedFillRetriesStartFromThePairBeforeTheExtraction) {
  form1.Depth1->setValue(5);
  DoubleClick(source, {0, 1});
  ASSERT_EQ(Source(), (Rows{".yzq", ".yzq"}));
  form1.Depth1->setValue(15);
  ASSERT_TRUE(Armed());
  form1.Button7->click();
  // z is within 10 of its neighbour y but stays, because shades are compared with the picked x,
  // which is 20 away.
  EXPECT_EQ(Source(), (Rows{"..zq", "..zq"}));
  EXPECT_EQ(Result(), (Rows{"xy..", "xy.."}));
  EXPECT_TRUE(Offered());
  EXPECT_TRUE(form1.Button16->isEnabled());
  EXPECT_FALSE(form1.Button17->isEnabled());
  EXPECT_EQ(form1.windowTitle(), QString::fromLatin1(kControlCaption));

  form1.Depth1->setValue(30);
  form1.Button7->click();
  EXPECT_EQ(Source(), (Rows{"...q", "...q"}));
  // Undo returns to the attempt before.
  form1.Button16->click();
  EXPECT_EQ(Source(), (Rows{"..zq", "..zq"}));
}

// The pick is in RESULT, so pixels move from there to SOURCE. From z, depth 15 reaches y at 10 but
// not x at 20.
TEST_F(TryAgainTest, SeedFillRetryFollowsTheActiveWindow) {
  SetPictures(PictureFromText({"....", "...."}, legend), PictureFromText(kStart, legend));
  form1.Depth1->setValue(5);
  DoubleClick(result, {2, 1});
  ASSERT_EQ(Source(), (Rows{"..z.", "..z."}));
  form1.Depth1->setValue(15);
  form1.Button7->click();
  EXPECT_EQ(Source(), (Rows{".yz.", ".yz."}));
  EXPECT_EQ(Result(), (Rows{"x..q", "x..q"}));
}

TEST_F(TryAgainTest, TheSeedFillRetryShowsTheCaptionOnly) {
  DoubleClick(source, {0, 1});
  form1.Depth1->setValue(15);
  QString caption_during;
  // Starts as true, so the test fails if the handler below is never run.
  bool hourglass = true;
  // Takes the place of the usual handler to look at the form in the middle of the retry, then
  // calls that handler so the run goes on as normal.
  form1.SpinEdit1.Bind([&] {
    caption_during = form1.windowTitle();
    hourglass =
        form1.cursor().shape() == Qt::WaitCursor || source.cursor().shape() == Qt::WaitCursor;
    form1.SpinEdit1Change();
  });
  form1.Button7->click();
  EXPECT_EQ(caption_during, QString::fromLatin1(kBusyCaption));
  EXPECT_FALSE(hourglass);
}

TEST_F(TryAgainTest, WholeImageRetryMovesAgainAndUndoReturnsToThePairBeforeTheExtraction) {
  ChooseMode(form1.RadioButton6);
  form1.Depth1->setValue(5);
  DoubleClick(source, {1, 0});
  ASSERT_EQ(Source(), (Rows{"x.zq", "x.zq"}));
  // x and z are both exactly 10 from the picked y, so a difference equal to the depth still counts
  // as a match.
  form1.Depth1->setValue(10);
  form1.Button7->click();
  EXPECT_EQ(Source(), (Rows{"...q", "...q"}));
  EXPECT_EQ(Result(), (Rows{"xyz.", "xyz."}));
  EXPECT_TRUE(Offered());
  EXPECT_EQ(form1.windowTitle(), QString::fromLatin1(kControlCaption));
  EXPECT_EQ(form1.cursor().shape(), Qt::ArrowCursor);
  // In this mode one undo skips the first attempt and goes back to the start, whereas after a seed
  // fill retry it returns to the attempt before.
  form1.Button16->click();
  EXPECT_EQ(Source(), kStart);
  EXPECT_EQ(Result(), (Rows{"....", "...."}));
}

TEST_F(TryAgainTest, WholeImageRetryAtAnEmptiedPickPointRestoresAndStops) {
  ChooseMode(form1.RadioButton6);
  DoubleClick(source, {3, 0});
  // The pick point now names a pixel that was empty before the extraction.
  form1.RedoSource.SetPixel(3, 0, EmptyColor);
  // Copied after the pixel is emptied, as this is the picture the retry has to put back.
  const Picture restored = form1.RedoSource;
  // Deep enough to take x, y and z even from white, which is 155 away from x. RESULT staying empty
  // therefore shows that the retry stopped after restoring.
  form1.Depth1->setValue(200);
  form1.Button7->click();
  EXPECT_EQ(source.Bitmap(), restored);
  EXPECT_EQ(Result(), (Rows{"....", "...."}));
  EXPECT_TRUE(form1.Button16->isEnabled());
  EXPECT_FALSE(form1.Button17->isEnabled());
  EXPECT_TRUE(Offered());
  EXPECT_EQ(form1.windowTitle(), QString::fromLatin1(kControlCaption));
}

TEST_F(TryAgainTest, AClickBetweenExtractionAndRetryResetsTheButton) {
  DoubleClick(source, {0, 1});
  Click(result, {3, 1});
  EXPECT_TRUE(form1.Button7->isHidden());
  EXPECT_FALSE(form1.Button7->isEnabled());
  // A change of DEPTH does not bring the button back once a click has hidden it.
  form1.Depth1->setValue(20);
  EXPECT_TRUE(form1.Button7->isHidden());
}

TEST_F(TryAgainTest, InADrawingModeTryAgainDoesNothing) {
  DoubleClick(source, {0, 1});
  const Rows before = Source();
  ChooseMode(form1.RadioButton2);
  // The mode change hid the button; DEPTH arms it all the same.
  form1.Depth1->setValue(20);
  ASSERT_TRUE(Armed());
  // Calls the handler directly, as the button is hidden. It has to return without using up the
  // armed state.
  form1.Button7Click();
  EXPECT_EQ(Source(), before);
  EXPECT_TRUE(Armed());
}

TEST_F(TryAgainTest, SeedFillRetryRepeatsFromThePickPointAndDirectionOfTheExtraction) {
  form1.Depth1->setValue(5);
  DoubleClick(source, {0, 1});
  // These presses move the current pick point to q and make RESULT the active window. A retry that
  // read them instead of the values kept from the extraction would pick another shade or move
  // pixels the other way.
  PressWithTheRightButton(source, {3, 1});
  PressWithTheRightButton(result, {2, 1});
  // Makes sure the active window really changed before the retry is judged.
  ASSERT_FALSE(form1.CheckBox9);
  form1.Depth1->setValue(15);
  ASSERT_TRUE(Armed());
  form1.Button7->click();
  EXPECT_EQ(Source(), (Rows{"..zq", "..zq"}));
  EXPECT_EQ(Result(), (Rows{"xy..", "xy.."}));
}

// Guards the same rule for whole-image mode: picking q at (3,1) instead of y would take q and
// leave the other three shades.
TEST_F(TryAgainTest, WholeImageRetryRepeatsFromThePickPointAndDirectionOfTheExtraction) {
  ChooseMode(form1.RadioButton6);
  form1.Depth1->setValue(5);
  DoubleClick(source, {1, 0});
  PressWithTheRightButton(source, {3, 1});
  PressWithTheRightButton(result, {2, 1});
  form1.Depth1->setValue(10);
  form1.Button7->click();
  EXPECT_EQ(Source(), (Rows{"...q", "...q"}));
  EXPECT_EQ(Result(), (Rows{"xyz.", "xyz."}));
}

TEST_F(DepthTest, APressAndReleaseOnTheHandleWithoutMovingArms) {
  // Starts from the offered state, so the armed state at the end can only come from the press and
  // release; the value stays at 60 and sends no change.
  form1.TryAgainOffer();
  QSlider* slider = form1.Depth1;
  const QPoint handle = SliderHandleCentre(slider);
  QTest::mousePress(slider, Qt::LeftButton, {}, handle);
  QTest::mouseRelease(slider, Qt::LeftButton, {}, handle);
  EXPECT_EQ(slider->value(), 60);
  EXPECT_TRUE(Armed());
}

}  // namespace
}  // namespace zorven::test_support
