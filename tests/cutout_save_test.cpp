// The PNG cut-out entry of the bitmap save dialog: each kind of save (whole SOURCE, whole RESULT,
// the selected rectangle of either window) written as a PNG whose white is transparent, read back
// with Qt pixel for pixel; the bitmap entry still writes what it always wrote.

#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/picture_dialogs.h"
#include "app_fixture.h"
#include "engine/codecs/bmp_codec.h"
#include "engine/cutout/soft_cutout_png.h"
#include "engine/pixel_moves.h"
#include "file_bytes.h"
#include "file_size_limit.h"
#include "files/png_file.h"

namespace zorven::test_support {
namespace {

constexpr int kCutoutEntry = 2;
constexpr int kSoftCutoutEntry = 3;

// The file read back with Qt: the picture's size, alpha 0 exactly where the picture is white and
// alpha 255 with the picture's own colour everywhere else.
void ExpectCutoutOf(const QString& path, const Picture& picture) {
  const QImage image(path, "png");
  ASSERT_FALSE(image.isNull()) << path.toStdString();
  ASSERT_EQ(image.size(), QSize(picture.Width(), picture.Height()));
  ASSERT_TRUE(image.hasAlphaChannel());
  int mismatches = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      const ColorValue colour = picture.Pixel(x, y);
      const bool transparent = colour == EmptyColor;
      const bool right = transparent ? qAlpha(pixel) == 0
                                     : qAlpha(pixel) == 255 &&
                                           Rgb(qRed(pixel), qGreen(pixel), qBlue(pixel)) == colour;
      if (!right && ++mismatches <= 5) {
        ADD_FAILURE() << "pixel " << x << "," << y << " alpha " << qAlpha(pixel);
      }
    }
  }
}

class CutoutSaveTest : public AppTest {
 protected:
  void SetUp() override {
    // SOURCE with a white hole and a near-white pixel, which stays opaque; RESULT holds what
    // the hole held, in white.
    Picture source_picture = source.Bitmap();
    Picture result_picture(source_picture.Width(), source_picture.Height());
    for (int y = 40; y < 60; ++y) {
      for (int x = 30; x < 70; ++x) {
        result_picture.SetPixel(x, y, source_picture.Pixel(x, y));
        source_picture.SetPixel(x, y, EmptyColor);
      }
    }
    source_picture.SetPixel(5, 5, 0xFEFFFF);
    SetPictures(source_picture, result_picture);
    platform.save_filter_index = kCutoutEntry;
  }
  // The name typed in the dialog; the file written is expected under it with ".png".
  QString Answer(const QString& typed) {
    platform.file_answers.push_back(dir.filePath(typed));
    return dir.filePath(typed + ".png");
  }

  QTemporaryDir dir;
};

TEST_F(CutoutSaveTest, TheBitmapDialogOffersTheCutoutAfterTheBitmapsEntry) {
  const QString filter = QString::fromLatin1(SavePictureDialog1.filter);
  EXPECT_TRUE(filter.startsWith("Bitmaps (*.bmp)|*.bmp|")) << filter.toStdString();
  EXPECT_EQ(filter.split('|').size(), 6);
  Answer("picture");
  form1.Button15->click();
  ASSERT_EQ(platform.save_default_suffixes.size(), 1u);
  EXPECT_EQ(platform.save_default_suffixes[0], (QStringList{"bmp", "png", "png"}));
}

TEST_F(CutoutSaveTest, WholePicturesAreSavedAsCutouts) {
  for (auto [button, window] : {std::pair{form1.Button15, static_cast<TPictureForm*>(&source)},
                                std::pair{form1.Button2, static_cast<TPictureForm*>(&result)}}) {
    SCOPED_TRACE(window == &source ? "SOURCE" : "RESULT");
    const Picture picture = window->Bitmap();
    const QString path = Answer(window == &source ? "source" : "result");
    button->click();
    ExpectCutoutOf(path, picture);
    // zorven-extract --transparent writes these very bytes for the same pixels.
    EXPECT_EQ(Contents(path), Bytes(EncodePng(picture, PngAlpha::WhiteTransparent)));
    EXPECT_EQ(window->Bitmap(), picture);
  }
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(CutoutSaveTest, TheSelectionIsSavedAsACutoutWithoutItsFrame) {
  for (TPictureForm* window :
       {static_cast<TPictureForm*>(&source), static_cast<TPictureForm*>(&result)}) {
    SCOPED_TRACE(window == &source ? "SOURCE" : "RESULT");
    const Picture picture = window->Bitmap();
    Drag(*window, {20, 30}, {90, 80});
    const QString path = Answer("grop");
    form1.Button9->click();
    Picture block(70, 50);
    for (int y = 0; y < 50; ++y) {
      for (int x = 0; x < 70; ++x)
        block.SetPixel(x, y, picture.Pixel(20 + x, 30 + y));
    }
    ExpectCutoutOf(path, block);
    EXPECT_EQ(form1.SavePictureDialog1FileName, path);
  }
}

// The soft cut-out of the saved picture against the other one: the bytes zorven-extract
// --soft-edge writes for the same pixels, and not the hard cut-out's.
void ExpectSoftCutoutOf(const QString& path, const Picture& picture, const Picture& other) {
  EXPECT_EQ(Contents(path), Bytes(EncodeSoftCutoutPng(SoftCutout(picture, other))));
  EXPECT_NE(Contents(path), Bytes(EncodePng(picture, PngAlpha::WhiteTransparent)));
}

TEST_F(CutoutSaveTest, WholePicturesAreSavedAsSoftCutoutsAgainstTheOtherPicture) {
  platform.save_filter_index = kSoftCutoutEntry;
  for (auto [button, window] : {std::pair{form1.Button15, static_cast<TPictureForm*>(&source)},
                                std::pair{form1.Button2, static_cast<TPictureForm*>(&result)}}) {
    SCOPED_TRACE(window == &source ? "SOURCE" : "RESULT");
    const Picture picture = window->Bitmap();
    const Picture other = window == &source ? result.Bitmap() : source.Bitmap();
    const QString path = Answer(window == &source ? "source" : "result");
    button->click();
    ExpectSoftCutoutOf(path, picture, other);
  }
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(CutoutSaveTest, TheSelectionIsSavedAsASoftCutoutAgainstTheOtherPicturesSameRectangle) {
  platform.save_filter_index = kSoftCutoutEntry;
  for (TPictureForm* window :
       {static_cast<TPictureForm*>(&source), static_cast<TPictureForm*>(&result)}) {
    SCOPED_TRACE(window == &source ? "SOURCE" : "RESULT");
    const Picture picture = window->Bitmap();
    const Picture other = window == &source ? result.Bitmap() : source.Bitmap();
    Drag(*window, {20, 30}, {90, 80});
    const QString path = Answer("grop");
    form1.Button9->click();
    ExpectSoftCutoutOf(path, CopyBlock(picture, {20, 30}, {90, 80}),
                       CopyBlock(other, {20, 30}, {90, 80}));
  }
}

TEST_F(CutoutSaveTest, TheFormatFollowsTheEntryNotTheName) {
  const Picture picture = source.Bitmap();
  platform.file_answers.push_back(dir.filePath("named.bmp"));
  form1.Button15->click();
  EXPECT_EQ(Contents(dir.filePath("named.bmp")),
            Bytes(EncodePng(picture, PngAlpha::WhiteTransparent)));

  platform.save_filter_index = 1;
  platform.file_answers.push_back(dir.filePath("named.png"));
  form1.Button15->click();
  EXPECT_EQ(Contents(dir.filePath("named.png")), Bytes(EncodeBmp(picture)));
}

TEST_F(CutoutSaveTest, TheBitmapEntryWritesTheBitmapAsBefore) {
  platform.save_filter_index = 1;
  const Picture picture = result.Bitmap();
  platform.file_answers.push_back(dir.filePath("plain"));
  form1.Button2->click();
  EXPECT_EQ(Contents(dir.filePath("plain.bmp")), Bytes(EncodeBmp(picture)));
}

TEST_F(CutoutSaveTest, AFailedCutoutSaveShowsTheReasonAndKeepsTheOldFile) {
  const QString path = dir.filePath("keep.png");
  const QByteArray old_contents(100, 'o');
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(old_contents);
  }
  platform.file_answers.push_back(path);
  {
    const FileSizeLimit limit(1000);
    form1.Button15->click();
  }
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_TRUE(platform.messages[0].startsWith("cannot write the file: "))
      << platform.messages[0].toStdString();
  EXPECT_EQ(Contents(path), old_contents);
}

}  // namespace
}  // namespace zorven::test_support
