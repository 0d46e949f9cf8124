/*
 * Picks an output's format from its name and sends the picture to the writer for that format,
 * after making sure that its folder exists.
 */
#include "output_files.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

#include "files/picture_files.h"
#include "files/png_file.h"

namespace zorven {

std::optional<OutputFormat> OutputFormatOfName(const QString& name) {
  const QString suffix = QFileInfo(name).suffix().toLower();
  if (suffix == "bmp") return OutputFormat::Bmp;
  if (suffix == "jpg" || suffix == "jpeg") return OutputFormat::Jpeg;
  if (suffix == "png") return OutputFormat::Png;
  return std::nullopt;
}

void WriteOutputFile(const QString& path, const Picture& picture, OutputFormat format,
                     const PngContent& png) {
  // path() gives "." for a bare file name. mkpath makes missing parent folders too, and succeeds
  // when the folder is already there.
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
    case OutputFormat::Png:
      // A backdrop decides before `transparent` is looked at, so with both set the soft cut-out is
      // written.
      if (png.soft_backdrop != nullptr) {
        WriteSoftCutoutPngFile(path, picture, *png.soft_backdrop, png.edge_width);
      } else {
        WritePngFile(path, picture,
                     png.transparent ? PngAlpha::WhiteTransparent : PngAlpha::Opaque);
      }
      return;
  }
}

}  // namespace zorven
