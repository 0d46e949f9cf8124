#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zorven {

// A block of picture pixels: columns [left, left + width), rows [top, top + height). What a
// drawing changed, so that only that block is shown anew.
struct PixelRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;

  bool IsEmpty() const { return width <= 0 || height <= 0; }

  // The smallest block holding both.
  friend PixelRect operator|(const PixelRect& a, const PixelRect& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    const std::int32_t l = std::min(a.left, b.left), t = std::min(a.top, b.top);
    const std::int32_t r = std::max(a.left + a.width, b.left + b.width);
    const std::int32_t bottom = std::max(a.top + a.height, b.top + b.height);
    return {l, t, r - l, bottom - t};
  }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Keeps a list of changed blocks short: beyond `most` blocks, they become their bounding block,
// which costs a few pixels worked again but no bookkeeping.
inline void MergeBeyond(std::vector<PixelRect>& blocks, std::size_t most) {
  if (blocks.size() <= most) return;
  PixelRect all;
  for (const PixelRect& block : blocks)
    all = all | block;
  blocks.assign(1, all);
}

}  // namespace zorven
