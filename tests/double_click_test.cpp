// The double click: the seed-fill extraction of the pick mode and the whole-image move, with
// their snapshots, busy indication and Try Again offer.

#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include "app_fixture.h"
#include "picture_windows/picture_image.h"
#include "resources/start_picture.h"
#include "text_picture.h"
#include "toolkit/captions.h"

namespace zorven::test_support {
namespace {

using Rows = std::vector<std::string>;

// The b pixels of kSource form two separate parts, five at the upper right and two at the bottom
// left, while the a and A pixels are all connected. So a pick on b tells the connected fill from
// the whole-image move, and a pick on a does not.
class DoubleClickTest : public AppTest {
 protected:
  // a and A lie within 10 of each other; b is far from both.
  const Rows kSource = {"aaAb", "abbb", "aaab", "bbAa"};
  void SetUp() override { SetPictures(PictureFromText(kSource), PictureFromText(Blank(4, 4))); }
  static Rows Blank(int w, int h) { return Rows(h, std::string(w, '.')); }
  // All four snapshots hold the pictures from before the double click.
  void ExpectSnapshotsOf(const Picture& source_before, const Picture& result_before) {
    EXPECT_EQ(form1.UndoSource, source_before);
    EXPECT_EQ(form1.UndoResult, result_before);
    EXPECT_EQ(form1.RedoSource, source_before);
    EXPECT_EQ(form1.RedoResult, result_before);
  }
};

TEST_F(DoubleClickTest, PickModeMovesTheConnectedRegionToTheOtherWindow) {
  // At depth 20 the fill passes between a and A and stops at b. From (0,1) it reaches the top row,
  // and through (2,2) the A at (2,3) and the a beside it.
  form1.Depth1->setValue(20);
  DoubleClick(source, {0, 1});
  EXPECT_EQ(TextFromPicture(source.Bitmap()), (Rows{"...b", ".bbb", "...b", "bb.."}));
  EXPECT_EQ(TextFromPicture(result.Bitmap()), (Rows{"aaA.", "a...", "aaa.", "..Aa"}));
}

TEST_F(DoubleClickTest, PickModeInResultMovesBackIntoSource) {
  SetPictures(PictureFromText(Blank(4, 4)), PictureFromText(kSource));
  Drag(result, {1, 0}, {3, 2});
  // Without a selection to begin with, the last check, that the double click cleared it, would
  // prove nothing.
  ASSERT_TRUE(form1.CheckBox2);
  DoubleClick(result, {3, 0});
  // The five b pixels joined to (3,0) move. Those at (0,3) and (1,3) have the same colour but
  // touch only each other, so they stay.
  EXPECT_EQ(TextFromPicture(result.Bitmap()), (Rows{"aaA.", "a...", "aaa.", "bbAa"}));
  EXPECT_EQ(TextFromPicture(source.Bitmap()), (Rows{"...b", ".bbb", "...b", "...."}));
  EXPECT_FALSE(form1.CheckBox2);
}

TEST_F(DoubleClickTest, PickModeTakesAllFourSnapshotsAndOffersTryAgain) {
  const Picture before_source = source.Bitmap(), before_result = result.Bitmap();
  DoubleClick(source, {3, 0});
  ExpectSnapshotsOf(before_source, before_result);
  EXPECT_FALSE(form1.Button7->isHidden());
  EXPECT_FALSE(form1.Button7->isEnabled());
  EXPECT_EQ(form1.Button7->text(), QString::fromLatin1(kTryAgainOfferCaption));
  // The pick mode clears this flag once it has moved a region; the whole-image and drawing modes
  // leave it set, as tests below expect.
  EXPECT_FALSE(source.DoubleClicked);
  EXPECT_FALSE(form1.CheckBox3);
  // The release of the second press sets Undo and Redo, as after a click.
  EXPECT_TRUE(form1.Button16->isEnabled());
  EXPECT_FALSE(form1.Button17->isEnabled());
  EXPECT_EQ(form1.windowTitle(), QString::fromLatin1(kControlCaption));
}

TEST_F(DoubleClickTest, TheBusyIndicationShowsWhileTheFillRuns) {
  QString caption_during;
  Qt::CursorShape cursor_during = Qt::ArrowCursor;
  // The fill runs from the change of SpinEdit1, so a handler bound there sees the caption and
  // cursor in mid-work. It has to call SpinEdit1Change itself, or nothing would be filled and the
  // last check on RESULT would fail.
  form1.SpinEdit1.Bind([&] {
    caption_during = form1.windowTitle();
    cursor_during = source.cursor().shape();
    form1.SpinEdit1Change();
  });
  DoubleClick(source, {0, 1});
  EXPECT_EQ(caption_during, QString::fromLatin1(kBusyCaption));
  EXPECT_EQ(cursor_during, Qt::WaitCursor);
  EXPECT_EQ(form1.windowTitle(), QString::fromLatin1(kControlCaption));
  EXPECT_EQ(source.cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(TextFromPicture(result.Bitmap())[0], "aaA.");
}

TEST_F(DoubleClickTest, AnEmptiedPixelEndsTheDoubleClickAtOnceInEitherMode) {
  for (QRadioButton* mode : {form1.RadioButton1, form1.RadioButton6}) {
    SCOPED_TRACE(mode->text().toStdString());
    ChooseMode(mode);
    form1.TryAgainReset();
    // A fill starts with a change of SpinEdit1, so the same value afterwards shows that none ran.
    const std::int64_t fills = form1.SpinEdit1.Value();
    // A region under way, as the line modes leave it, stays under way: nothing else runs.
    form1.CheckBox5 = form1.CheckBox7 = true;
    DoubleClick(result, {1, 1});
    EXPECT_TRUE(form1.CheckBox5);
    EXPECT_TRUE(form1.CheckBox7);
    EXPECT_EQ(TextFromPicture(source.Bitmap()), kSource);
    EXPECT_EQ(TextFromPicture(result.Bitmap()), Blank(4, 4));
    EXPECT_EQ(form1.SpinEdit1.Value(), fills);
    EXPECT_TRUE(form1.RedoSource.IsEmpty());
    EXPECT_TRUE(form1.Button7->isHidden());
    EXPECT_TRUE(result.DoubleClicked);
  }
}

struct WholeImageCase {
  // Also the suffix of the generated test's name, so it must be unique and hold only letters,
  // digits and underscores.
  const char* name;
  ColorValue pixel;
  bool moves;
};
void PrintTo(const WholeImageCase& c, std::ostream* os) {
  *os << c.name;
}

class WholeImageTest : public AppTest, public ::testing::WithParamInterface<WholeImageCase> {};

// With the colour (10, 20, 30) picked and DEPTH at 5, each channel may differ by up to 5.
TEST_P(WholeImageTest, MovesEveryPixelWithinTheDepthOfThePickedColour) {
  const WholeImageCase& c = GetParam();
  Picture picture(3, 1);
  picture.SetPixel(0, 0, c.pixel);
  picture.SetPixel(1, 0, EmptyColor);  // a barrier between the two
  picture.SetPixel(2, 0, Rgb(10, 20, 30));
  SetPictures(picture, Picture(3, 1));
  form1.Depth1->setValue(5);
  ChooseMode(form1.RadioButton6);
  DoubleClick(source, {2, 0});
  EXPECT_EQ(result.Bitmap().Pixel(2, 0), Rgb(10, 20, 30));
  // In the Empty case c.pixel is EmptyColor itself, so these two lines only require the spot to
  // stay white in both windows.
  EXPECT_EQ(source.Bitmap().Pixel(0, 0), c.moves ? EmptyColor : c.pixel);
  EXPECT_EQ(result.Bitmap().Pixel(0, 0), c.moves ? c.pixel : EmptyColor);
}

// The limit is inclusive and each channel is judged alone: red 15 against 10 differs by 5 and
// moves, 16 differs by 6 and stays. Three channels off by 5 each still move, though the sum is 15.
INSTANTIATE_TEST_SUITE_P(Colours, WholeImageTest,
                         ::testing::Values(WholeImageCase{"RedFiveAbove", Rgb(15, 20, 30), true},
                                           WholeImageCase{"AllChannelsWithinFive", Rgb(5, 25, 35),
                                                          true},
                                           WholeImageCase{"RedSixAbove", Rgb(16, 20, 30), false},
                                           WholeImageCase{"BlueSixBelow", Rgb(10, 20, 24), false},
                                           WholeImageCase{"Empty", EmptyColor, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DoubleClickTest, WholeImageModeCrossesBarriersWhereThePickModeStops) {
  const Rows picture = {"aa.aa", "aa.aa"};
  const Rows pick_mode_source = {"...aa", "...aa"};
  SetPictures(PictureFromText(picture), PictureFromText(Blank(5, 2)));
  DoubleClick(source, {0, 1});
  EXPECT_EQ(TextFromPicture(source.Bitmap()), pick_mode_source);

  // The first double click emptied the left block. Without fresh pictures (0,1) would be white and
  // the second double click would end at once.
  SetPictures(PictureFromText(picture), PictureFromText(Blank(5, 2)));
  ChooseMode(form1.RadioButton6);
  DoubleClick(source, {0, 1});
  EXPECT_EQ(TextFromPicture(source.Bitmap()), Blank(5, 2));
  EXPECT_EQ(TextFromPicture(result.Bitmap()), picture);
}

TEST_F(DoubleClickTest, WholeImageModeUsesTheStartDepthBeforeTheTrackBarIsTouched) {
  Picture picture(2, 1);
  picture.SetPixel(0, 0, Rgb(160, 40, 100));  // 60 away in red and green: within depth 60
  picture.SetPixel(1, 0, Rgb(100, 100, 100));
  SetPictures(picture, Picture(2, 1));
  ChooseMode(form1.RadioButton6);
  DoubleClick(source, {1, 0});
  EXPECT_EQ(result.Bitmap(), picture);
  // This reads 0 although a difference of 60 was accepted above, so until the track bar is touched
  // it is not the depth that the move goes by.
  EXPECT_EQ(form1.DepthValue(), 0);
}

TEST_F(DoubleClickTest, WholeImageModeTakesTheSnapshotsAndLeavesTheWindowDoubleClicked) {
  const Picture before_source = source.Bitmap(), before_result = result.Bitmap();
  ChooseMode(form1.RadioButton6);
  DoubleClick(source, {3, 0});
  // Unlike the fill, this move also takes the two b pixels at the bottom left, which are not
  // connected to (3,0).
  EXPECT_EQ(TextFromPicture(source.Bitmap()), (Rows{"aaA.", "a...", "aaa.", "..Aa"}));
  ExpectSnapshotsOf(before_source, before_result);
  EXPECT_TRUE(form1.Button16->isEnabled());
  EXPECT_FALSE(form1.Button17->isEnabled());
  EXPECT_FALSE(form1.Button7->isHidden());
  EXPECT_TRUE(source.DoubleClicked);
  EXPECT_EQ(form1.windowTitle(), QString::fromLatin1(kControlCaption));
}

TEST_F(DoubleClickTest, InADrawingModeADoubleClickMovesNothing) {
  ChooseMode(form1.RadioButton3);
  // Set so that the test can see them cleared: here the double click ends a region under way,
  // while one on a white pixel in the other modes leaves it alone.
  form1.CheckBox5 = form1.CheckBox7 = true;
  DoubleClick(source, {0, 1});
  EXPECT_EQ(TextFromPicture(source.Bitmap()), kSource);
  EXPECT_FALSE(form1.CheckBox5);
  EXPECT_FALSE(form1.CheckBox7);
  EXPECT_TRUE(source.DoubleClicked);
  EXPECT_TRUE(form1.Button7->isHidden());
}

TEST_F(DoubleClickTest, ExtractionThereAndBackRestoresSource) {
  DoubleClick(source, {0, 1});
  // Moved pixels keep their place and colour, so the same point picks the same region in RESULT
  // and sends it back.
  DoubleClick(result, {0, 1});
  EXPECT_EQ(TextFromPicture(source.Bitmap()), kSource);
  EXPECT_EQ(TextFromPicture(result.Bitmap()), Blank(4, 4));
}

// The start picture shows what the program does: one double click on the sky and one on the
// grass leave the apple alone in SOURCE, and RESULT holds everything else.
TEST_F(AppTest, TwoDoubleClicksSeparateTheAppleOfTheStartPicture) {
  // Taken before the first double click, since the loop compares RESULT with what SOURCE held at
  // the start.
  const Picture start = source.Bitmap();
  DoubleClick(source, {5, 5});
  DoubleClick(source, {5, 295});
  const StartPictureBounds apple = kStartPictureApple;
  int apple_pixels = 0;
  for (int y = 0; y < start.Height(); ++y) {
    for (int x = 0; x < start.Width(); ++x) {
      const bool inside =
          x >= apple.left && x <= apple.right && y >= apple.top && y <= apple.bottom;
      const ColorValue left = source.Bitmap().Pixel(x, y);
      // White is allowed inside the box, which the apple need not fill; outside it nothing may be
      // left.
      if (!inside) {
        ASSERT_EQ(left, EmptyColor) << x << "," << y;
      }
      // Each pixel must end up in just one window: what SOURCE keeps is white in RESULT, and what
      // it lost is there in its first colour.
      if (left != EmptyColor) {
        ++apple_pixels;
        ASSERT_EQ(result.Bitmap().Pixel(x, y), EmptyColor);
      } else {
        ASSERT_EQ(result.Bitmap().Pixel(x, y), start.Pixel(x, y));
      }
    }
  }
  // Most of the box around the apple is apple.
  const int box = (apple.right - apple.left + 1) * (apple.bottom - apple.top + 1);
  // Had the fills taken the apple too, SOURCE would be all white and the loop would still pass;
  // this count rules that out.
  EXPECT_GT(apple_pixels, box / 2);
}

TEST_F(DoubleClickTest, AFrameLeftByTheFirstClickIsErasedBeforeThePickColourAndTheSnapshots) {
  form1.Depth1->setValue(20);
  const Picture before_source = source.Bitmap(), before_result = result.Bitmap();
  // The first click of the double click moved a little: its release leaves a frame across the
  // pick pixel.
  Press(source, {0, 1});
  MoveTo(source, {2, 3}, Qt::LeftButton);
  Release(source, {2, 3});
  ASSERT_TRUE(form1.CheckBox3);
  // The point is the corner where the drag ended. Were the frame still in the picture, its colour
  // would be picked instead of the A beneath, and the snapshots would hold the frame.
  QTest::mouseDClick(source.Image1, Qt::LeftButton, {}, {2, 3});
  QTest::mouseRelease(source.Image1, Qt::LeftButton, {}, {2, 3});
  ExpectSnapshotsOf(before_source, before_result);
  EXPECT_FALSE(form1.CheckBox3);
  // The same outcome as a pick at (0,1) with this depth, because the A at (2,3) belongs to the
  // same region.
  EXPECT_EQ(TextFromPicture(source.Bitmap()), (Rows{"...b", ".bbb", "...b", "bb.."}));
  EXPECT_EQ(TextFromPicture(result.Bitmap()), (Rows{"aaA.", "a...", "aaa.", "..Aa"}));
}

}  // namespace
}  // namespace zorven::test_support
