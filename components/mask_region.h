#pragma once

// A region of pixels as the window system keeps one: rectangles in banded order.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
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

// No window outline needs more rectangles than this; a region of more is refused as too complex,
// before its rectangles take more memory (16 bytes each) than its stream may hold.
inline constexpr std::size_t kMaxRegionRects = std::size_t{1} << 20;

class RegionTooComplex : public std::runtime_error {
 public:
  RegionTooComplex()
      : std::runtime_error("the region would take more than " + std::to_string(kMaxRegionRects) +
                           " rectangles: too complex for a window outline") {}
};

// The union of a set of rectangles, kept in banded order: sorted by top, then by left; the
// rectangles of one band share their top and bottom and neither overlap nor touch; two bands
// that meet vertically never have the same spans (they would be one band). Any set of
// rectangles has exactly one such form, so equal areas give equal rectangle lists.
class MaskRegion {
 public:
  MaskRegion() = default;

  // Empty and inverted rectangles add nothing; overlapping ones and any order are fine. Takes
  // O(n log n) for n rectangles and O(log n) for each rectangle of the region. Throws
  // RegionTooComplex for a union of more than kMaxRegionRects rectangles.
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
  friend class BandedRegionBuilder;
  MaskRegion(std::vector<MaskRect> rects, std::size_t bands)
      : rects_(std::move(rects)), bands_(bands) {}

  std::vector<MaskRect> rects_;
  std::size_t bands_ = 0;
};

}  // namespace zorven
