// The selected rectangle moved to the other picture, copied to the clipboard and saved as a
// bitmap file, from a real drag in the pick mode and the control window's buttons.

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "app_fixture.h"
#include "files/picture_files.h"
#include "text_picture.h"
#include "toolkit/qt_platform.h"

namespace zorven::test_support {
namespace {

using Rows = std::vector<std::string>;

constexpr ColorValue kResultColour = Rgb(1, 2, 3);

// Every pixel different and none of them white.
Picture Gradient(int width, int height) {
  Picture picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      picture.SetPixel(x, y, Rgb(x * 6, y * 8, 77));
  }
  return picture;
}

// What the block from `left`, `top` of the given size holds: the picture's pixels, white where
// it lies outside.
Picture ExpectedBlock(const Picture& picture, QRect block) {
  Picture expected(block.width(), block.height());
  for (int y = 0; y < block.height(); ++y) {
    for (int x = 0; x < block.width(); ++x) {
      const int px = block.left() + x, py = block.top() + y;
      if (picture.Contains(px, py)) expected.SetPixel(x, y, picture.Pixel(px, py));
    }
  }
  return expected;
}

Picture PictureOfImage(const QImage& image) {
  Picture picture(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb rgb = image.pixel(x, y);
      picture.SetPixel(x, y, Rgb(qRed(rgb), qGreen(rgb), qBlue(rgb)));
    }
  }
  return picture;
}

class SelectionTest : public AppTest {
 protected:
  void SetUp() override { SetPictures(kSource, Filled(kResultColour)); }

  static Picture Filled(ColorValue colour) {
    Picture picture(40, 30);
    picture.Fill(colour);
    return picture;
  }

  QString SaveSelectionAs(const QString& name) {
    const QString path = dir.filePath(name);
    platform.file_answers.push_back(path);
    form1.Button9->click();
    return path;
  }

  const Picture kSource = Gradient(40, 30);
  QTemporaryDir dir;
};

struct ExtentCase {
  QPoint press, release;
  QRect moved;   // the positions the move takes, both drag points included
  QRect copied;  // the block that copy and save take: the far column and row left out
};

void PrintTo(const ExtentCase& c, std::ostream* os) {
  *os << "drag (" << c.press.x() << ", " << c.press.y() << ") to (" << c.release.x() << ", "
      << c.release.y() << ')';
}

class SelectionExtentTest : public SelectionTest, public ::testing::WithParamInterface<ExtentCase> {
 protected:
  // A drag over the gradient in `from`, then COPY, Save GROP As.. and Move Rect into `to`, which
  // holds kResultColour.
  void CopySaveAndMove(TPictureForm& from, TPictureForm& to) {
    const ExtentCase& c = GetParam();
    Drag(from, c.press, c.release);
    const Picture with_frame = from.Bitmap();
    ASSERT_NE(with_frame, kSource);
    const Picture block = ExpectedBlock(kSource, c.copied);

    form1.Button6->click();
    ASSERT_EQ(platform.clipboard.size(), 1u);
    EXPECT_EQ(PictureOfImage(platform.clipboard[0]), block) << "the pixels under the frame";
    const QString path = SaveSelectionAs("block.bmp");
    EXPECT_EQ(ReadPictureFile(path, PictureFormat::Bmp), block);
    EXPECT_EQ(from.Bitmap(), with_frame) << "copy and save leave the selection as it was";
    EXPECT_TRUE(from.IsSource() ? form1.CheckBox3 : form1.CheckBox2);

    form1.Button3->click();
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) {
        const bool moved = c.moved.contains(x, y);
        ASSERT_EQ(from.Bitmap().Pixel(x, y), moved ? EmptyColor : kSource.Pixel(x, y))
            << x << ',' << y;
        ASSERT_EQ(to.Bitmap().Pixel(x, y), moved ? kSource.Pixel(x, y) : kResultColour)
            << x << ',' << y;
      }
    }
    EXPECT_TRUE(platform.messages.empty());
  }
};

TEST_P(SelectionExtentTest, CopySaveAndMoveTakeTheirBlocks) {
  CopySaveAndMove(source, result);
}

TEST_P(SelectionExtentTest, FromResultCopySaveAndMoveTakeTheirBlocks) {
  SetPictures(Filled(kResultColour), kSource);
  CopySaveAndMove(result, source);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, SelectionExtentTest,
    ::testing::Values(
        // 11 x 6 = 66 positions move; copy and save take 10 x 5 pixels.
        ExtentCase{{10, 10}, {20, 15}, QRect(10, 10, 11, 6), QRect(10, 10, 10, 5)},
        ExtentCase{{20, 15}, {10, 10}, QRect(10, 10, 11, 6), QRect(10, 10, 10, 5)},
        // Past the right and bottom edges, and past the left and top ones: only positions
        // inside the pictures move, and the block is white outside.
        ExtentCase{{30, 20}, {45, 36}, QRect(30, 20, 10, 10), QRect(30, 20, 15, 16)},
        ExtentCase{{5, 4}, {-3, -2}, QRect(0, 0, 6, 5), QRect(-3, -2, 8, 6)}));

TEST_F(SelectionTest, TheMoveEndsTheSelectionAndKeepsThePairBeforeItForUndo) {
  const std::int64_t snapshots = form1.SpinEdit3.Value();
  Drag(source, {2, 3}, {12, 9});
  form1.TryAgainOffer();  // as after an extraction
  form1.Button3->click();
  EXPECT_EQ(form1.SpinEdit3.Value(), snapshots + 1);
  EXPECT_EQ(form1.UndoSource, kSource) << "the snapshot holds no frame";
  EXPECT_EQ(form1.UndoResult, Filled(kResultColour));
  EXPECT_EQ(source.SelAnchor, (Point{-5, -5}));
  EXPECT_EQ(source.SelCorner, (Point{-5, -5}));
  EXPECT_FALSE(form1.CheckBox3);
  EXPECT_FALSE(form1.CheckBox4);
  EXPECT_FALSE(form1.Button3->isEnabled());
  EXPECT_FALSE(form1.Button6->isEnabled());
  EXPECT_FALSE(form1.Button9->isEnabled());
  EXPECT_TRUE(form1.Button4->isEnabled());
  EXPECT_TRUE(form1.Button16->isEnabled());
  EXPECT_FALSE(form1.Button17->isEnabled());
  EXPECT_TRUE(form1.Button7->isHidden());
}

TEST_F(SelectionTest, EmptyPixelsLeaveTheTargetsPixelsAsTheyWere) {
  SetPictures(PictureFromText({"abcde", "a.c.e", "ab..e", "abcde"}),
              PictureFromText({"#####", "#####", "#####", "#####"}));
  Drag(source, {1, 1}, {4, 2});
  form1.Button3->click();
  EXPECT_EQ(TextFromPicture(source.Bitmap()), (Rows{"abcde", "a....", "a....", "abcde"}));
  EXPECT_EQ(TextFromPicture(result.Bitmap()), (Rows{"#####", "##c#e", "#b##e", "#####"}));
}

TEST_F(SelectionTest, AMoveOutOfResultFillsSourceAndUndoRestoresBoth) {
  const Picture before_result = Gradient(40, 30);
  SetPictures(Filled(kResultColour), before_result);
  const std::int64_t snapshots = form1.SpinEdit2.Value();
  Drag(result, {30, 25}, {5, 6});
  EXPECT_FALSE(form1.CheckBox9);
  form1.Button3->click();
  EXPECT_EQ(form1.SpinEdit2.Value(), snapshots + 1);
  EXPECT_EQ(source.Bitmap().Pixel(5, 6), before_result.Pixel(5, 6));
  EXPECT_EQ(source.Bitmap().Pixel(30, 25), before_result.Pixel(30, 25));
  EXPECT_EQ(result.Bitmap().Pixel(17, 14), EmptyColor);
  EXPECT_FALSE(form1.CheckBox2);
  EXPECT_FALSE(form1.CheckBox8);

  form1.Button16->click();
  EXPECT_EQ(source.Bitmap(), Filled(kResultColour));
  EXPECT_EQ(result.Bitmap(), before_result);
}

TEST_F(SelectionTest, ASecondCopyPutsTheSameBlockOnTheClipboardAgain) {
  Drag(source, {3, 3}, {9, 8});
  form1.Button6->click();
  form1.Button6->click();
  ASSERT_EQ(platform.clipboard.size(), 2u);
  EXPECT_EQ(platform.clipboard[0], platform.clipboard[1]);
  EXPECT_EQ(platform.clipboard[0].size(), QSize(6, 5));
  EXPECT_TRUE(form1.Button3->isEnabled()) << "the selection can still be moved";
}

TEST_F(SelectionTest, TheNextPressTakesCopyAway) {
  Drag(result, {3, 3}, {9, 8});
  ASSERT_TRUE(form1.Button6->isEnabled());
  Press(source, {1, 1});
  EXPECT_FALSE(form1.Button6->isEnabled());
  Release(source, {1, 1});
}

TEST_F(SelectionTest, AFlatSelectionCopiesNothingAndMovesItsOneRow) {
  Drag(source, {10, 12}, {20, 12});
  ASSERT_TRUE(form1.CheckBox3);
  form1.Button6->click();
  ASSERT_EQ(platform.clipboard.size(), 1u);
  EXPECT_TRUE(platform.clipboard[0].isNull());
  // A bitmap without pixels cannot be written: the save says so and writes nothing.
  SaveSelectionAs("flat.bmp");
  EXPECT_EQ(platform.messages.size(), 1u);
  EXPECT_FALSE(QFile::exists(dir.filePath("flat.bmp")));
  form1.Button3->click();
  for (int x = 9; x <= 21; ++x) {
    const bool moved = x >= 10 && x <= 20;
    EXPECT_EQ(result.Bitmap().Pixel(x, 12), moved ? kSource.Pixel(x, 12) : kResultColour) << x;
  }
  EXPECT_EQ(result.Bitmap().Pixel(15, 11), kResultColour);
  EXPECT_EQ(result.Bitmap().Pixel(15, 13), kResultColour);
}

TEST_F(SelectionTest, TheSystemClipboardHoldsTheBlockForOtherPrograms) {
  QtPlatform desktop;
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(qRgb(10, 200, 30));
  image.setPixel(2, 1, qRgb(250, 5, 6));
  desktop.SetClipboardImage(image);
  EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), image);
}

}  // namespace
}  // namespace zorven::test_support
