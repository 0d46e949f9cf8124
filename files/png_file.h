#pragma once

// PNG files, the one format we write that can hold transparency: zorven-extract's PNG outputs
// and the program's cut-out saves go through the engine's PNG writer (EncodePng), so that the
// same pixels give the same file.

#include <QString>

#include <cstdint>

#include "engine/codecs/png_codec.h"
#include "engine/picture.h"

namespace zorven {

// Encodes in memory first, then writes through QSaveFile (see WriteWholeFile): the file is
// replaced completely or not at all. Throws CodecError when the picture has no pixels.
void WritePngFile(const QString& path, const Picture& picture, PngAlpha alpha);

// The soft cut-out of `picture` beside `backdrop` (the other picture, the same size), encoded and
// written as WritePngFile does.
void WriteSoftCutoutPngFile(const QString& path, const Picture& picture, const Picture& backdrop,
                            std::int32_t edge_width);

}  // namespace zorven
