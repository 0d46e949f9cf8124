#pragma once

// PNG writing, made for speed: every PNG the program and zorven-extract write goes through here.
// Files are 8-bit truecolour, non-interlaced, each row filtered as suits it and the rows
// compressed by zlib's fastest level in two stripes on two threads; the same pixels always give
// the same bytes.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/picture.h"

namespace zorven {

enum class PngAlpha {
  Opaque,            // every pixel as it is: an RGB file
  WhiteTransparent,  // a cut-out: EmptyColor pixels get alpha 0, every other pixel alpha 255
};

// PNG bytes of the picture: RGB when opaque, RGBA for a cut-out (the same bytes as EncodePngRgba
// of the picture's pixels with those alphas). Throws CodecError for a picture without pixels.
std::vector<std::uint8_t> EncodePng(const Picture& picture, PngAlpha alpha);

// PNG bytes of an RGBA picture: `rgba` holds height rows of width pixels, each pixel the bytes
// R, G, B, A (straight alpha, not premultiplied), rows one after the other with no gap. Throws
// CodecError for a size without pixels or beyond the picture limits, and std::invalid_argument
// when `rgba` is not exactly width * height * 4 bytes.
std::vector<std::uint8_t> EncodePngRgba(std::int32_t width, std::int32_t height,
                                        std::span<const std::uint8_t> rgba);

}  // namespace zorven
