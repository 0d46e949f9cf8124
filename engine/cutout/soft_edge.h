#pragma once

// The soft edge of a cut-out: the band pixels' RGBA bytes, row by row.

#include <cstdint>
#include <vector>

namespace zorven {

// One band pixel: its column, and its RGBA bytes (straight alpha) as R | G << 8 | B << 16 | A
// << 24.
struct EdgePixel {
  std::int32_t x = 0;
  std::uint32_t rgba = 0;
};

// The band pixels in row order, in parts of consecutive rows, one a stripe of the work.
struct SoftEdge {
  struct Part {
    std::int32_t first_row = 0;
    // Row first_row + i's pixels are pixels[row_starts[i], row_starts[i + 1]).
    std::vector<std::uint32_t> row_starts{0};
    std::vector<EdgePixel> pixels;

    std::int32_t EndRow() const {
      return first_row + static_cast<std::int32_t>(row_starts.size()) - 1;
    }
  };
  std::vector<Part> parts;  // every row in one of them, in order
};

}  // namespace zorven
