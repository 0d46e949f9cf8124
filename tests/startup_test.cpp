// What start-up leaves: the pictures, the snapshots, and windows that hide when closed.

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <functional>

#include "app_fixture.h"
#include "picture_windows/picture_image.h"
#include "resources/start_picture.h"
#include "toolkit/captions.h"

namespace zorven::test_support {
namespace {

// Checks the windows as the AppTest fixture hands them over, then what closing, scrolling and
// painting do to them. Expected pictures come from calling MakeStartPicture again, which works
// because a test here holds it to the same result each time. Tests that read scroll bars or
// painted pixels first wait until the window is on screen.
bool AllEmpty(const Picture& p) {
  for (int y = 0; y < p.Height(); ++y) {
    for (int x = 0; x < p.Width(); ++x) {
      // A picture without pixels never gets here and counts as empty, so the caller checks the
      // size separately.
      if (p.Pixel(x, y) != EmptyColor) return false;
    }
  }
  return true;
}

TEST_F(AppTest, StartShowsTheStartPictureAndAnEmptyResultOfItsSize) {
  EXPECT_EQ(source.Bitmap(), MakeStartPicture());
  EXPECT_EQ(result.Bitmap().Width(), 353);
  EXPECT_EQ(result.Bitmap().Height(), 300);
  EXPECT_TRUE(AllEmpty(result.Bitmap()));
  EXPECT_EQ(source.Image1->size(), QSize(353, 300));
  EXPECT_EQ(result.Image1->size(), QSize(353, 300));
}

TEST_F(AppTest, StartTakesTheFirstUndoSnapshotOnly) {
  // The first snapshot equals what the windows show now, and the redo pair stays empty as nothing
  // has been undone yet.
  EXPECT_EQ(form1.UndoSource, source.Bitmap());
  EXPECT_EQ(form1.UndoResult, result.Bitmap());
  EXPECT_TRUE(form1.RedoSource.IsEmpty());
  EXPECT_TRUE(form1.RedoResult.IsEmpty());
}

TEST_F(AppTest, PensStartBlackOnePixelInCopyMode) {
  // The casts give the braced list a single element type, which the loop needs to deduce it.
  for (TPictureForm* w :
       {static_cast<TPictureForm*>(&source), static_cast<TPictureForm*>(&result)}) {
    EXPECT_EQ(w->GetCanvas().pen.color, Rgb(0, 0, 0));
    EXPECT_EQ(w->GetCanvas().pen.width, 1);
    EXPECT_EQ(w->GetCanvas().pen.mode, PenMode::Copy);
  }
}

TEST(StartPictureTest, IsTheSameEveryTimeAndHoldsNoWhite) {
  const Picture picture = MakeStartPicture();
  EXPECT_EQ(picture, MakeStartPicture());
  ASSERT_EQ(picture.Width(), 353);
  ASSERT_EQ(picture.Height(), 300);
  // Pixels moved away are left as EmptyColor, so a start picture holding that colour would have
  // places that look already moved.
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x)
      ASSERT_NE(picture.Pixel(x, y), EmptyColor);
  }
}

// The windows are members of the set, which creates them in the order of their addresses.
TEST_F(AppTest, HelpAndTermsAreCreatedAfterResultInThatOrderAndStayHidden) {
  // std::less orders any two pointers, while the built-in < promises nothing for unrelated
  // objects. Members are constructed in the order of their declaration, which is also that of
  // their addresses, so a higher address means created later.
  const std::less<const void*> before;
  EXPECT_TRUE(before(&result, &help));
  EXPECT_TRUE(before(&help, &terms));
  EXPECT_TRUE(help.isHidden());
  EXPECT_TRUE(terms.isHidden());
}

TEST_F(AppTest, ClosingAPictureWindowOnlyHidesIt) {
  EXPECT_TRUE(source.close());
  EXPECT_TRUE(result.close());
  EXPECT_TRUE(source.isHidden());
  EXPECT_TRUE(result.isHidden());
  // The picture must outlive the close, since the window is only hidden.
  EXPECT_EQ(source.Bitmap(), MakeStartPicture());
}

TEST_F(AppTest, ClosingTheControlWindowReleasesTheSnapshots) {
  form1.show();
  EXPECT_TRUE(form1.close());
  // Both snapshots were filled at the start, as the snapshot test above checks, so finding them
  // empty here is the work of the close.
  EXPECT_TRUE(form1.UndoSource.IsEmpty());
  EXPECT_TRUE(form1.UndoResult.IsEmpty());
}

// Scroll bars show whenever the picture is larger than the window; a smaller picture leaves
// the rest of the window in its own colour.
TEST_F(AppTest, PicturesLargerThanTheWindowScroll) {
  auto* area = source.findChild<QScrollArea*>();
  ASSERT_NE(area, nullptr);
  // A child of a window that is not shown is never visible, so without this wait the scroll bar
  // checks would say nothing about the picture's size.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&source));
  source.AssignPicture(Picture(900, 700));
  // Lets pending layout events run, so that the scroll bars have settled before they are read.
  QApplication::processEvents();
  EXPECT_EQ(source.Image1->size(), QSize(900, 700));
  EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(area->verticalScrollBar()->isVisible());

  source.AssignPicture(Picture(50, 40));
  QApplication::processEvents();
  EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(area->verticalScrollBar()->isVisible());
  const QImage shot = source.grab().toImage();
  // With a picture of 50 x 40, the point (10, 10) lies on it and (200, 200) beside it.
  EXPECT_EQ(shot.pixelColor(10, 10), QColor(Qt::white));  // the picture
  EXPECT_EQ(shot.pixelColor(200, 200), source.palette().color(QPalette::Window));
}

TEST_F(AppTest, ThePictureIsPaintedPixelForPixel) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&source));
  const QImage shot = source.Image1->grab().toImage();
  const Picture& picture = source.Bitmap();
  // The first and last pixel of the 353 x 300 picture and two inside it: an offset or a scaling
  // would show at the far corner.
  for (const QPoint p : {QPoint(0, 0), QPoint(176, 165), QPoint(352, 299), QPoint(212, 82)}) {
    const ColorValue c = picture.Pixel(p.x(), p.y());
    EXPECT_EQ(shot.pixelColor(p), QColor(Red(c), Green(c), Blue(c))) << p.x() << "," << p.y();
  }
}

}  // namespace
}  // namespace zorven::test_support
