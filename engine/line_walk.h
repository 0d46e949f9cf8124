#pragma once

#include <cstdint>

#include "point.h"

namespace zorven {

// The 1-pixel line between two points as the canvas draws it: 8-connected, both ends included,
// one pixel per step along the major axis, and the same pixels whichever end it starts from
// (it always runs from the end with the smaller major coordinate). Wide lines sweep a brush
// along it; a view traces it to keep a thin figure visible when zoomed out.
class LineWalk {
 public:
  struct Pixel {
    std::int64_t x;
    std::int64_t y;
  };

  LineWalk(Point from, Point to);

  // The number of steps: one less than the number of pixels.
  std::int64_t Steps() const { return n_; }
  bool XMajor() const { return x_major_; }
  // The major coordinate of step 0.
  std::int64_t Major0() const { return major0_; }
  // The pixel of step i, 0 <= i <= Steps(); the minor coordinate rounds i * |d_minor| / n half up.
  Pixel At(std::int64_t i) const;

 private:
  bool x_major_;
  std::int64_t n_;
  std::int64_t minor_step_;
  unsigned __int128 minor_abs_;
  std::int64_t major0_;
  std::int64_t minor0_;
};

}  // namespace zorven
