#include "output_files.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>

#include "files/picture_files.h"

namespace zorven {

std::optional<OutputFormat> OutputFormatOfName(const QString& name) {
  const QString suffix = QFileInfo(name).suffix().toLower();
  if (suffix == "bmp") return OutputFormat::Bmp;
  if (suffix == "jpg" || suffix == "jpeg") return OutputFormat::Jpeg;
  if (suffix == "png") return OutputFormat::Png;
  return std::nullopt;
}

QByteArray EncodePng(const Picture& picture, bool transparent) {
  // Stored pixels are bytes R, G, B, 0xFF: an RGBX image over the picture's own memory, or, for a
  // cut-out, an RGBA copy whose empty pixels get alpha 0.
  const QImage stored(reinterpret_cast<const uchar*>(picture.Bits()), picture.Width(),
                      picture.Height(), picture.Width() * 4, QImage::Format_RGBX8888);
  QImage image = stored;
  if (transparent) {
    image = stored.convertToFormat(QImage::Format_RGBA8888);
    for (std::int32_t y = 0; y < image.height(); ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
      std::replace(row, row + image.width(), Picture::kStoredEmpty, std::uint32_t{EmptyColor});
    }
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(image)) {
    throw std::runtime_error("PNG: " + writer.errorString().toStdString());
  }
  return bytes;
}

void WriteOutputFile(const QString& path, const Picture& picture, OutputFormat format,
                     bool transparent) {
  const QString folder = QFileInfo(path).path();
  if (!QDir().mkpath(folder)) {
    throw std::runtime_error("cannot create the folder " + folder.toStdString());
  }
  switch (format) {
    case OutputFormat::Bmp:
      WritePictureFile(path, picture, PictureFormat::Bmp);
      return;
    case OutputFormat::Jpeg:
      WritePictureFile(path, picture, PictureFormat::Jpeg);
      return;
    case OutputFormat::Png: {
      const QByteArray png = EncodePng(picture, transparent);
      WriteWholeFile(path, std::span(reinterpret_cast<const std::uint8_t*>(png.constData()),
                                     static_cast<std::size_t>(png.size())));
      return;
    }
  }
}

}  // namespace zorven
