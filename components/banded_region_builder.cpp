/*
 * Collects spans in one flat rectangle list and closes them band by band. AddSpan appends with top
 * and bottom still 0; EndBand then fills in the rows or merges the band into the one above. Finish
 * moves the list out, so the builder is done after it.
 */
#include "components/banded_region_builder.h"

#include <algorithm>

namespace zorven {

void BandedRegionBuilder::AddSpan(std::int32_t left, std::int32_t right) {
  rects_.push_back({left, 0, right, 0});
}

bool BandedRegionBuilder::SameSpansAsLastBand() const {
  const auto last = rects_.begin() + static_cast<std::ptrdiff_t>(last_band_start_);
  const auto band = rects_.begin() + static_cast<std::ptrdiff_t>(band_start_);
  return band - last == rects_.end() - band &&
         std::equal(last, band, band, [](const MaskRect& a, const MaskRect& b) {
           return a.left == b.left && a.right == b.right;
         });
}

void BandedRegionBuilder::EndBand(std::int32_t top, std::int32_t bottom) {
  if (rects_.size() == band_start_) return;
  // bands_ > 0 guards the index, which reaches the last band's final rectangle. Span 1 to 4 on
  // rows 0 to 2, then again on rows 2 to 5, becomes one rectangle on rows 0 to 5.
  const bool joins = bands_ > 0 && rects_[band_start_ - 1].bottom == top && SameSpansAsLastBand();
  if (joins) {
    rects_.resize(band_start_);
    for (std::size_t i = last_band_start_; i < band_start_; ++i)
      rects_[i].bottom = bottom;
    return;
  }
  for (std::size_t i = band_start_; i < rects_.size(); ++i) {
    rects_[i].top = top;
    rects_[i].bottom = bottom;
  }
  if (rects_.size() > kMaxRegionRects) throw RegionTooComplex();
  last_band_start_ = band_start_;
  band_start_ = rects_.size();
  ++bands_;
}

MaskRegion BandedRegionBuilder::Finish() {
  rects_.resize(band_start_);
  return MaskRegion(std::move(rects_), bands_);
}

}  // namespace zorven
