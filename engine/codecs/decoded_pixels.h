#pragma once

// What the PNG, TIFF and WebP decoders share: the size check before a picture is allocated, and
// transparency flattened onto white, the colour of an emptied pixel, so that a cut-out opens as
// its object on white.

#include <cstdint>

#include "engine/picture.h"

namespace zorven {

// Throws CodecError ("<kind>: " and the reason) for a size beyond the picture limit or beyond
// `max_pixels`, before anything is allocated.
void RequireDecodableSize(const char* kind, std::int64_t width, std::int64_t height,
                          std::int64_t max_pixels);

// A 16-bit sample as 8 bits, the nearest of the 256 levels (v * 255 / 65535 rounded): every
// 16-bit sample read is rounded so. libpng's png_set_scale_16, which the PNG reader asks for,
// gives the same for every value.
constexpr std::uint8_t RoundedTo8(std::uint32_t sample16) {
  return static_cast<std::uint8_t>((sample16 + 128) / 257);
}

// A sample of straight (unpremultiplied) alpha composited over white, rounded: alpha 0 gives
// 255, alpha 255 the sample itself.
constexpr std::uint8_t OverWhite(std::uint32_t sample, std::uint32_t alpha) {
  return static_cast<std::uint8_t>((sample * alpha + 255 * (255 - alpha) + 127) / 255);
}

// Pixels stored as R, G, B, A bytes become stored pixels (A = 0xFF) of the colour they show on
// white. `premultiplied`: the samples already hold sample * alpha / 255, as libtiff gives them.
void FlattenOntoWhite(Picture& picture, bool premultiplied);

}  // namespace zorven
