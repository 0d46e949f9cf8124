#include "mask_region.h"

#include <algorithm>
#include <numeric>

#include "components/banded_region_builder.h"
#include "components/span_cover.h"

namespace zorven {

// A sweep down the rows. At each top or bottom edge the rectangles starting there are added
// before those ending there are removed: the covered stretches then only grow and then only
// shrink, so their number tells whether the row's spans changed. Only then is a band ended and
// the new spans listed, so the work is O(log n) per rectangle plus O(log n) per span of the
// region, however many rectangles lie on top of one another.
MaskRegion MaskRegion::UnionOf(std::span<const MaskRect> rects) {
  std::vector<MaskRect> by_top;
  std::vector<std::int32_t> xs;
  by_top.reserve(rects.size());
  xs.reserve(2 * rects.size());
  for (const MaskRect& r : rects) {
    if (r.IsEmpty()) continue;
    by_top.push_back(r);
    xs.push_back(r.left);
    xs.push_back(r.right);
  }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  std::sort(by_top.begin(), by_top.end(),
            [](const MaskRect& a, const MaskRect& b) { return a.top < b.top; });
  // Indices into by_top: a stream holds fewer than 2^32 rectangles.
  std::vector<std::uint32_t> by_bottom(by_top.size());
  std::iota(by_bottom.begin(), by_bottom.end(), 0u);
  std::sort(by_bottom.begin(), by_bottom.end(),
            [&](std::uint32_t a, std::uint32_t b) { return by_top[a].bottom < by_top[b].bottom; });

  SpanCover cover(std::move(xs));
  BandedRegionBuilder builder;
  std::size_t next_top = 0;
  std::size_t next_bottom = 0;
  std::int32_t band_top = 0;
  // Every rectangle ends after it starts, so the sweep is done when the last one has ended.
  const auto ending = [&](std::size_t i) -> const MaskRect& { return by_top[by_bottom[i]]; };
  while (next_bottom < by_bottom.size()) {
    std::int32_t y = ending(next_bottom).bottom;
    if (next_top < by_top.size()) y = std::min(y, by_top[next_top].top);
    const std::uint32_t before = cover.CoveredStretches();
    for (; next_top < by_top.size() && by_top[next_top].top == y; ++next_top)
      cover.Add(by_top[next_top].left, by_top[next_top].right);
    const std::uint32_t widest = cover.CoveredStretches();
    for (; next_bottom < by_bottom.size() && ending(next_bottom).bottom == y; ++next_bottom)
      cover.Remove(ending(next_bottom).left, ending(next_bottom).right);
    if (widest == before && cover.CoveredStretches() == widest) continue;
    builder.EndBand(band_top, y);
    cover.ForEachSpan([&](std::int32_t left, std::int32_t right) { builder.AddSpan(left, right); });
    band_top = y;
  }
  return builder.Finish();
}

MaskRect MaskRegion::Bounds() const {
  if (rects_.empty()) return {};
  MaskRect bounds = rects_.front();
  for (const MaskRect& r : rects_) {
    bounds.left = std::min(bounds.left, r.left);
    bounds.right = std::max(bounds.right, r.right);
  }
  bounds.bottom = rects_.back().bottom;
  return bounds;
}

std::uint64_t MaskRegion::PixelCount() const {
  std::uint64_t pixels = 0;
  for (const MaskRect& r : rects_) {
    const auto width = static_cast<std::uint64_t>(std::int64_t{r.right} - r.left);
    const auto height = static_cast<std::uint64_t>(std::int64_t{r.bottom} - r.top);
    pixels += width * height;
  }
  return pixels;
}

}  // namespace zorven
