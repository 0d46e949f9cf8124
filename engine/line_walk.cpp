/*
 * Reduces a line to a major axis, a step count and a slope, so that At finds the pixel of one step
 * without visiting those before it.
 */
#include "line_walk.h"

#include <cstdlib>
#include <utility>

namespace zorven {

LineWalk::LineWalk(Point from, Point to) {
  std::int64_t dx = std::int64_t{to.X} - from.X, dy = std::int64_t{to.Y} - from.Y;
  x_major_ = std::llabs(dx) >= std::llabs(dy);
  // Swapping the ends negates both deltas, so n_ is never negative.
  if ((x_major_ && dx < 0) || (!x_major_ && dy < 0)) {
    std::swap(from, to);
    dx = -dx;
    dy = -dy;
  }
  n_ = x_major_ ? dx : dy;
  const std::int64_t minor_delta = x_major_ ? dy : dx;
  minor_step_ = minor_delta < 0 ? -1 : 1;
  minor_abs_ = static_cast<unsigned __int128>(std::llabs(minor_delta));
  major0_ = x_major_ ? from.X : from.Y;
  minor0_ = x_major_ ? from.Y : from.X;
}

LineWalk::Pixel LineWalk::At(std::int64_t i) const {
  std::int64_t offset = 0;
  if (n_ > 0) {
    const auto n = static_cast<unsigned __int128>(n_);
    // With n_ = 4 and minor_abs_ = 2, step 1 gives (4 + 4) / 8 = 1. The product can exceed 64
    // bits.
    offset = static_cast<std::int64_t>((2 * static_cast<unsigned __int128>(i) * minor_abs_ + n) /
                                       (2 * n));
  }
  const std::int64_t major = major0_ + i;
  const std::int64_t minor = minor0_ + minor_step_ * offset;
  return x_major_ ? Pixel{major, minor} : Pixel{minor, major};
}

}  // namespace zorven
