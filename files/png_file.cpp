/*
 * Both writers finish encoding, and the soft cut-out its computation, before WriteWholeFile is
 * called, so an exception from those stages leaves the target file untouched.
 */
#include "files/png_file.h"

#include "engine/cutout/soft_cutout_png.h"
#include "files/picture_files.h"

namespace zorven {

void WritePngFile(const QString& path, const Picture& picture, PngAlpha alpha) {
  WriteWholeFile(path, EncodePng(picture, alpha));
}

void WriteSoftCutoutPngFile(const QString& path, const Picture& picture, const Picture& backdrop,
                            std::int32_t edge_width) {
  WriteWholeFile(path, EncodeSoftCutoutPng(SoftCutout(picture, backdrop, edge_width)));
}

}  // namespace zorven
