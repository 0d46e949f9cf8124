#include "mask_region.h"

#include <algorithm>

namespace zorven {
namespace {

struct Span {
  std::int32_t left;
  std::int32_t right;
};

// The x spans covered by the rectangles, sorted, with overlapping and touching ones joined.
std::vector<Span> MergedSpans(const std::vector<MaskRect>& active) {
  std::vector<Span> spans;
  spans.reserve(active.size());
  for (const MaskRect& r : active)
    spans.push_back({r.left, r.right});
  std::sort(spans.begin(), spans.end(), [](Span a, Span b) { return a.left < b.left; });
  std::vector<Span> merged;
  for (const Span s : spans) {
    if (!merged.empty() && s.left <= merged.back().right) {
      merged.back().right = std::max(merged.back().right, s.right);
    } else {
      merged.push_back(s);
    }
  }
  return merged;
}

}  // namespace

MaskRegion MaskRegion::UnionOf(std::span<const MaskRect> rects) {
  std::vector<MaskRect> live;
  std::vector<std::int32_t> edges;
  for (const MaskRect& r : rects) {
    if (r.IsEmpty()) continue;
    live.push_back(r);
    edges.push_back(r.top);
    edges.push_back(r.bottom);
  }
  std::sort(live.begin(), live.end(),
            [](const MaskRect& a, const MaskRect& b) { return a.top < b.top; });
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

  // A sweep from edge to edge: between two edges the same rectangles cover every row.
  MaskRegion region;
  std::vector<MaskRect> active;
  std::size_t next = 0;
  std::size_t last_band_start = 0;
  bool last_band_open = false;  // the last band ends where this stretch begins
  for (std::size_t e = 0; e + 1 < edges.size(); ++e) {
    const std::int32_t top = edges[e];
    const std::int32_t bottom = edges[e + 1];
    std::erase_if(active, [top](const MaskRect& r) { return r.bottom <= top; });
    while (next < live.size() && live[next].top <= top)
      active.push_back(live[next++]);
    const std::vector<Span> spans = MergedSpans(active);
    if (spans.empty()) {
      last_band_open = false;
      continue;
    }
    std::vector<MaskRect>& out = region.rects_;
    const bool same_as_last = last_band_open && out.size() - last_band_start == spans.size() &&
                              std::equal(spans.begin(), spans.end(), out.begin() + last_band_start,
                                         [](Span s, const MaskRect& r) {
                                           return s.left == r.left && s.right == r.right;
                                         });
    if (same_as_last) {
      for (std::size_t i = last_band_start; i < out.size(); ++i)
        out[i].bottom = bottom;
    } else {
      last_band_start = out.size();
      for (const Span s : spans)
        out.push_back({s.left, top, s.right, bottom});
      ++region.bands_;
    }
    last_band_open = true;
  }
  return region;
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
