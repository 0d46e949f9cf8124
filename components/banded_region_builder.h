#pragma once

// Builds a region in banded order from the top down, one band at a time.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "components/mask_region.h"

namespace zorven {

class BandedRegionBuilder {
 public:
  // A span of the band under way. Spans come left to right, apart (neither overlapping nor
  // touching).
  void AddSpan(std::int32_t left, std::int32_t right);

  // Ends the band under way as rows top to bottom (exclusive); bands come top down without
  // overlapping. A band without spans adds nothing; one that meets the band above it with the
  // same spans joins it. Throws RegionTooComplex once the region passes kMaxRegionRects.
  void EndBand(std::int32_t top, std::int32_t bottom);

  // The region so far; a band under way is dropped.
  MaskRegion Finish();

 private:
  bool SameSpansAsLastBand() const;

  std::vector<MaskRect> rects_;  // the finished bands, then the spans of the band under way
  std::size_t band_start_ = 0;   // where the band under way starts in rects_
  std::size_t last_band_start_ = 0;
  std::size_t bands_ = 0;
};

}  // namespace zorven
