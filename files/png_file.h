#pragma once

// PNG pictures, the one format we write that can hold transparency: zorven-extract's PNG outputs
// and the program's cut-out saves go through the same encoder, so that the same pixels give the
// same picture.

#include <QString>

#include <cstdint>
#include <vector>

#include "engine/cutout/soft_cutout.h"
#include "engine/picture.h"

namespace zorven {

enum class PngAlpha {
  Opaque,            // every pixel as it is
  WhiteTransparent,  // a cut-out: EmptyColor pixels get alpha 0, every other pixel alpha 255
};

// PNG bytes of the picture: 24-bit RGB when opaque, 32-bit RGBA for a cut-out. Throws
// std::runtime_error with a one-line reason when the encoder fails.
std::vector<std::uint8_t> EncodePng(const Picture& picture, PngAlpha alpha);

// Encodes in memory first, then writes through QSaveFile (see WriteWholeFile): the file is
// replaced completely or not at all.
void WritePngFile(const QString& path, const Picture& picture, PngAlpha alpha);

// PNG bytes of a soft cut-out: 32-bit RGBA, straight alpha. Throws as EncodePng does.
std::vector<std::uint8_t> EncodeSoftCutoutPng(const SoftCutout& cutout);

// The soft cut-out of `picture` beside `backdrop` (the other picture, the same size), encoded and
// written as WritePngFile does.
void WriteSoftCutoutPngFile(const QString& path, const Picture& picture, const Picture& backdrop,
                            std::int32_t edge_width);

}  // namespace zorven
