#include "files/png_file.h"

#include "files/picture_files.h"

namespace zorven {

void WritePngFile(const QString& path, const Picture& picture, PngAlpha alpha) {
  WriteWholeFile(path, EncodePng(picture, alpha));
}

}  // namespace zorven
