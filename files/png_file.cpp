#include "files/png_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

#include <stdexcept>

#include "files/picture_files.h"

namespace zorven {
namespace {

// zlib's fastest level: on a 24-megapixel photo it writes in under a third of the default
// level's time (3 s against 11 s) for a file some 15% larger, the better trade for a save the
// user waits for. Qt's PNG writer takes the level as the quality q, level = (100 - q) * 9 / 91.
constexpr int kFastestDeflateQuality = 80;

// Stored pixels are bytes R, G, B, 0xFF: an RGBX image over the picture's own memory.
QImage OpaqueImage(const Picture& picture) {
  return QImage(reinterpret_cast<const uchar*>(picture.Bits()), picture.Width(), picture.Height(),
                static_cast<qsizetype>(picture.Width()) * 4, QImage::Format_RGBX8888);
}

// The same bytes are already RGBA with alpha 255; only the empty pixels change, to white with
// alpha 0, in one pass over a copy.
QImage CutoutImage(const Picture& picture) {
  QImage image(picture.Width(), picture.Height(), QImage::Format_RGBA8888);
  if (image.isNull()) throw std::bad_alloc();
  for (std::int32_t y = 0; y < picture.Height(); ++y) {
    const std::uint32_t* in = picture.Row(y);
    auto* out = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    for (std::int32_t x = 0; x < picture.Width(); ++x) {
      out[x] = in[x] == Picture::kStoredEmpty ? std::uint32_t{EmptyColor} : in[x];
    }
  }
  return image;
}

std::vector<std::uint8_t> EncodeImage(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  writer.setQuality(kFastestDeflateQuality);
  if (!writer.write(image)) {
    throw std::runtime_error("PNG: " + writer.errorString().toStdString());
  }
  return {bytes.cbegin(), bytes.cend()};
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Picture& picture, PngAlpha alpha) {
  return EncodeImage(alpha == PngAlpha::Opaque ? OpaqueImage(picture) : CutoutImage(picture));
}

void WritePngFile(const QString& path, const Picture& picture, PngAlpha alpha) {
  WriteWholeFile(path, EncodePng(picture, alpha));
}

std::vector<std::uint8_t> EncodeSoftCutoutPng(const SoftCutout& cutout) {
  QImage image(cutout.Width(), cutout.Height(), QImage::Format_RGBA8888);
  if (image.isNull()) throw std::bad_alloc();
  for (std::int32_t y = 0; y < cutout.Height(); ++y)
    cutout.RgbaRow(y, image.scanLine(y));
  return EncodeImage(image);
}

void WriteSoftCutoutPngFile(const QString& path, const Picture& picture, const Picture& backdrop,
                            std::int32_t edge_width) {
  WriteWholeFile(path, EncodeSoftCutoutPng(SoftCutout(picture, backdrop, edge_width)));
}

}  // namespace zorven
