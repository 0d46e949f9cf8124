#include "engine/codecs/png_codec.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/codecs/codec_error.h"
#include "engine/codecs/jpeg_codec.h"
#include "test_data.h"

namespace zorven {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Rows of unlike kinds, so that every filter wins somewhere: noise, smooth ramps across and down,
// flat runs, and, in the empty rows, white.
Picture VariedPicture(std::int32_t width, std::int32_t height, std::uint32_t seed) {
  std::mt19937 random(seed);
  Picture picture(width, height);
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      ColorValue c = 0;
      switch (y % 5) {
        case 0:
          c = random() & 0xFFFFFF;
          break;
        case 1:
          c = Rgb(x * 7, y * 3, (x + y) & 0xFF);
          break;
        case 2:
          c = x % 9 == 0 ? EmptyColor : Rgb(200, y, 17);
          break;
        case 3:
          c = Rgb((x * x) & 0xFF, (y * x) & 0xFF, random() & 0x0F);
          break;
        default:
          c = (random() % 3 == 0) ? EmptyColor : Rgb(y & 0xFF, 255 - (x & 0xFF), 90);
      }
      picture.SetPixel(x, y, c);
    }
  }
  return picture;
}

// What the file must hold, as RGBA bytes: opaque pixels, or a cut-out's white made transparent.
Bytes ExpectedRgba(const Picture& picture, PngAlpha alpha) {
  Bytes rgba(static_cast<std::size_t>(picture.PixelCount()) * 4);
  for (std::int64_t i = 0; i < picture.PixelCount(); ++i) {
    std::uint32_t stored = picture.Bits()[i];
    if (alpha == PngAlpha::WhiteTransparent && stored == Picture::kStoredEmpty) {
      stored = EmptyColor;
    }
    std::memcpy(&rgba[static_cast<std::size_t>(i) * 4], &stored, 4);
  }
  return rgba;
}

Bytes RgbaOf(const QImage& read) {
  const QImage image = read.convertToFormat(QImage::Format_RGBA8888);
  Bytes rgba;
  for (int y = 0; y < image.height(); ++y) {
    const uchar* line = image.constScanLine(y);
    rgba.insert(rgba.end(), line, line + static_cast<std::size_t>(image.width()) * 4);
  }
  return rgba;
}

QImage ReadWithQt(const Bytes& png) {
  QImage image;
  EXPECT_TRUE(image.loadFromData(png.data(), static_cast<int>(png.size()), "PNG"));
  return image;
}

// An RGBA buffer with every alpha from 0 to 255 and colours that premultiplying would lose.
Bytes VariedRgba(std::int32_t width, std::int32_t height) {
  const Picture colours = VariedPicture(width, height, 7);
  Bytes rgba = ExpectedRgba(colours, PngAlpha::Opaque);
  for (std::size_t i = 3; i < rgba.size(); i += 4)
    rgba[i] = static_cast<std::uint8_t>(i * 37 / 4);
  return rgba;
}

struct Size {
  std::int32_t width;
  std::int32_t height;
};

// One pixel; too few rows for two stripes; two stripes of odd heights; a wide one.
const Size kSizes[] = {{1, 1}, {5, 3}, {17, 63}, {33, 131}, {700, 64}};

TEST(PngCodecTest, PicturesReadBackByQtAsTheirPixels) {
  for (const Size size : kSizes) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    const Picture picture = VariedPicture(size.width, size.height, 1);
    for (const PngAlpha alpha : {PngAlpha::Opaque, PngAlpha::WhiteTransparent}) {
      const QImage read = ReadWithQt(EncodePng(picture, alpha));
      EXPECT_EQ(read.hasAlphaChannel(), alpha == PngAlpha::WhiteTransparent);
      EXPECT_EQ(read.size(), QSize(size.width, size.height));
      EXPECT_EQ(RgbaOf(read), ExpectedRgba(picture, alpha));
    }
  }
}

TEST(PngCodecTest, RgbaReadsBackByQtAsGiven) {
  for (const Size size : kSizes) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    const Bytes rgba = VariedRgba(size.width, size.height);
    EXPECT_EQ(RgbaOf(ReadWithQt(EncodePngRgba(size.width, size.height, rgba))), rgba);
  }
}

// Rows made as the writer asks for them, on both stripes' threads, give the file of the whole
// buffer.
TEST(PngCodecTest, RgbaRowsFromASourceGiveTheFileOfTheWholeBuffer) {
  for (const Size size : kSizes) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    const Bytes rgba = VariedRgba(size.width, size.height);
    const std::size_t row_bytes = static_cast<std::size_t>(size.width) * 4;
    const Bytes png =
        EncodePngRgbaRows(size.width, size.height, [&](std::int32_t y, std::uint8_t* out) {
          std::memcpy(out, rgba.data() + row_bytes * static_cast<std::size_t>(y), row_bytes);
        });
    EXPECT_EQ(png, EncodePngRgba(size.width, size.height, rgba));
  }
}

// A real photo's texture, as the bench photo is made, not just our own patterns.
TEST(PngCodecTest, APhotoReadsBackAsItsPixels) {
  const Picture photo = DecodeJpeg(test_support::ReadTestFile("jpeg/testorig.jpg"));
  EXPECT_EQ(RgbaOf(ReadWithQt(EncodePng(photo, PngAlpha::Opaque))),
            ExpectedRgba(photo, PngAlpha::Opaque));
}

// A cut-out is the RGBA file of its pixels with those alphas: one way to write both.
TEST(PngCodecTest, ACutoutIsTheRgbaFileOfItsAlphas) {
  const Picture picture = VariedPicture(40, 90, 3);
  EXPECT_EQ(EncodePng(picture, PngAlpha::WhiteTransparent),
            EncodePngRgba(40, 90, ExpectedRgba(picture, PngAlpha::WhiteTransparent)));
}

TEST(PngCodecTest, RefusesWhatNoFileCanHold) {
  EXPECT_THROW(EncodePng(Picture(), PngAlpha::Opaque), CodecError);
  EXPECT_THROW(EncodePng(Picture(0, 5), PngAlpha::WhiteTransparent), CodecError);
  EXPECT_THROW(EncodePngRgba(0, 1, {}), CodecError);
  EXPECT_THROW(EncodePngRgba(Picture::kMaxSide + 1, 1, Bytes(4 * (Picture::kMaxSide + 1))),
               CodecError);
  EXPECT_THROW(EncodePngRgba(2, 2, Bytes(15)), std::invalid_argument);
  EXPECT_THROW(EncodePngRgbaRows(1, 0, [](std::int32_t, std::uint8_t*) {}), CodecError);
}

// ImageMagick (installed by scripts/bootstrap) reads the files as Qt does.
TEST(PngCodecTest, ImageMagickReadsThePixelsBack) {
  const QString convert = QStandardPaths::findExecutable("convert");
  ASSERT_FALSE(convert.isEmpty()) << "ImageMagick's convert is missing: run scripts/bootstrap";
  const QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const Picture picture = VariedPicture(33, 131, 5);
  const Bytes rgba = VariedRgba(33, 131);
  const std::pair<Bytes, Bytes> cases[] = {
      {EncodePng(picture, PngAlpha::Opaque), ExpectedRgba(picture, PngAlpha::Opaque)},
      {EncodePng(picture, PngAlpha::WhiteTransparent),
       ExpectedRgba(picture, PngAlpha::WhiteTransparent)},
      {EncodePngRgba(33, 131, rgba), rgba}};
  for (const auto& [png, expected] : cases) {
    QFile file(dir.filePath("in.png"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<qint64>(png.size()));
    file.close();
    QProcess process;
    process.start(convert, {dir.filePath("in.png"), "-depth", "8", "rgba:-"});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QByteArray out = process.readAllStandardOutput();
    EXPECT_EQ(Bytes(out.begin(), out.end()), expected);
  }
}

}  // namespace
}  // namespace zorven
