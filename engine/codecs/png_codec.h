#pragma once

#include <cstdint>
#include <span>

#include "engine/picture.h"

namespace zorven {

// Decodes a PNG file held in memory through libpng: 1 to 16 bits, palette, grey and colour, with
// or without alpha (or a tRNS colour), interlaced or not. 16-bit samples are rounded to 8 bits,
// then transparency is flattened onto white (see decoded_pixels.h). Throws CodecError with
// libpng's own text for a damaged or truncated file (never a picture half decoded), and for a
// size beyond the picture limit or `max_pixels`, before the picture is allocated.
Picture DecodePng(std::span<const std::uint8_t> bytes,
                  std::int64_t max_pixels = Picture::kMaxPixels);

}  // namespace zorven
