#pragma once

#include <cstddef>
#include <cstdint>

namespace zorven {

// PNG's row filters (None, Sub, Up, Average, Paeth) for 8-bit samples.
//
// Writes the filtered form of `row` into `out`: the filter's type byte, then `length` filtered
// bytes. `above` is the row before it, all zeros for the first row; `pixel_bytes` the bytes a
// pixel (3 or 4). The filter is chosen per row as the one whose bytes, read as signed, have the
// smallest sum of magnitudes: the usual guess at what deflate compresses best, and a cheap one.
void FilterPngRow(const std::uint8_t* row, const std::uint8_t* above, std::size_t length,
                  int pixel_bytes, std::uint8_t* out);

}  // namespace zorven
