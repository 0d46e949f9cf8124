#pragma once

#include <cstdint>
#include <span>

#include "bmp_header.h"
#include "engine/picture.h"

namespace zorven {

// Decodes RLE8 or RLE4 data (the bytes from the pixel offset on) into a white picture of the
// layout's size. Pixels that delta, end-of-line and end-of-bitmap codes skip stay white. Throws
// CodecError for a run that would pass the end of its row and for data that ends early.
void DecodeBmpRle(std::span<const std::uint8_t> data, const BmpLayout& layout, Picture& picture);

}  // namespace zorven
