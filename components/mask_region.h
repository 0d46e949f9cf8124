#pragma once

// A region of pixels as the window system keeps one: rectangles in banded order.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zorven {

// Left and top inclusive, right and bottom exclusive, in pixels.
struct MaskRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  bool IsEmpty() const { return left >= right || top >= bottom; }
  bool operator==(const MaskRect&) const = default;
};

// The union of a set of rectangles, kept in banded order: sorted by top, then by left; the
// rectangles of one band share their top and bottom and neither overlap nor touch; two bands
// that meet vertically never have the same spans (they would be one band). Any set of
// rectangles has exactly one such form, so equal areas give equal rectangle lists.
class MaskRegion {
 public:
  MaskRegion() = default;

  // Empty and inverted rectangles add nothing; overlapping ones and any order are fine.
  static MaskRegion UnionOf(std::span<const MaskRect> rects);

  const std::vector<MaskRect>& Rects() const { return rects_; }
  bool IsEmpty() const { return rects_.empty(); }
  std::size_t BandCount() const { return bands_; }
  // 0, 0, 0, 0 for an empty region.
  MaskRect Bounds() const;
  // At most (2^32 - 1)^2, which fits.
  std::uint64_t PixelCount() const;

  bool operator==(const MaskRegion&) const = default;

 private:
  std::vector<MaskRect> rects_;
  std::size_t bands_ = 0;
};

}  // namespace zorven
