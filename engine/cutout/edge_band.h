#pragma once

// Which picture holds each pixel of a cut-out, and the band along the border between the object
// and its backdrop where the soft edge is worked out.

#include <cstdint>
#include <vector>

#include "engine/picture.h"

namespace zorven {

// One byte a pixel: which picture holds it, and whether it lies in the band.
enum PixelKind : std::uint8_t {
  kNeither = 0,   // white in both: the start picture's white, barrier lines
  kObject = 1,    // not white in the picture cut out
  kBackdrop = 2,  // white there, not white in the other picture
  kHeldBy = 3,    // the bits above
  kInBand = 4,    // within the edge width of a pixel of the other kind
};

// The columns [begin, end) of a row that may hold band pixels; empty when begin >= end.
struct ColumnSpan {
  std::int32_t begin = 0;
  std::int32_t end = 0;
};

struct EdgeBand {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint8_t> kinds;  // row by row
  std::vector<ColumnSpan> rows;     // one a row

  std::uint8_t Kind(std::int32_t x, std::int32_t y) const {
    return kinds[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(x)];
  }
};

// The kinds of the pixels of `object` beside `backdrop` (the same size), and the band: every
// object or backdrop pixel within edge_width - 1 pixels (in both directions) of a pixel that has
// the other kind among its eight neighbours, so edge_width pixels on each side of the border.
EdgeBand FindEdgeBand(const Picture& object, const Picture& backdrop, std::int32_t edge_width);

}  // namespace zorven
