#include "pixel_moves.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "row_matcher.h"

namespace zorven {

void WholeImageMove(Picture& from, Picture& to, ColorValue ref, std::int32_t depth) {
  RequireSameSize(from, to);
  if (from.IsEmpty()) return;
  const RowMatcher matcher(ref, depth);
  // Pixels move independently of each other, so the whole buffer is one span.
  matcher.MoveMatches(from.MutableBits(), to.MutableBits(), from.PixelCount());
}

PixelRect MoveRectangle(Picture& from, Picture& to, Point a, Point b) {
  const std::int64_t x1 = std::max<std::int64_t>(std::min(a.X, b.X), 0);
  const std::int64_t y1 = std::max<std::int64_t>(std::min(a.Y, b.Y), 0);
  const std::int64_t x2 =
      std::min<std::int64_t>(std::max(a.X, b.X), std::min(from.Width(), to.Width()) - 1);
  const std::int64_t y2 =
      std::min<std::int64_t>(std::max(a.Y, b.Y), std::min(from.Height(), to.Height()) - 1);
  if (x1 > x2 || y1 > y2) return {};
  const std::int64_t count = x2 - x1 + 1;
  for (std::int64_t y = y1; y <= y2; ++y) {
    std::uint32_t* f = from.MutableRow(static_cast<std::int32_t>(y)) + x1;
    std::uint32_t* t = to.MutableRow(static_cast<std::int32_t>(y)) + x1;
    // Without a branch, so that the compiler vectorises the row: an empty pixel writes back what
    // `to` holds, and writing EmptyColor over EmptyColor changes nothing.
    for (std::int64_t i = 0; i < count; ++i) {
      const std::uint32_t pixel = f[i];
      t[i] = pixel == Picture::kStoredEmpty ? t[i] : pixel;
      f[i] = Picture::kStoredEmpty;
    }
  }
  return {static_cast<std::int32_t>(x1), static_cast<std::int32_t>(y1),
          static_cast<std::int32_t>(x2 - x1 + 1), static_cast<std::int32_t>(y2 - y1 + 1)};
}

Picture CopyBlock(const Picture& from, Point a, Point b) {
  const std::int64_t left = std::min(a.X, b.X);
  const std::int64_t top = std::min(a.Y, b.Y);
  const std::int64_t w = std::llabs(std::int64_t{a.X} - b.X);
  const std::int64_t h = std::llabs(std::int64_t{a.Y} - b.Y);
  Picture::RequireValidSize(w, h);
  Picture block(static_cast<std::int32_t>(w), static_cast<std::int32_t>(h));
  // The part of the block that lies inside `from`, in from's coordinates.
  const std::int64_t x1 = std::max<std::int64_t>(left, 0);
  const std::int64_t y1 = std::max<std::int64_t>(top, 0);
  const std::int64_t x2 = std::min<std::int64_t>(left + w, from.Width());
  const std::int64_t y2 = std::min<std::int64_t>(top + h, from.Height());
  if (x1 >= x2) return block;
  for (std::int64_t y = y1; y < y2; ++y) {
    std::memcpy(block.MutableRow(static_cast<std::int32_t>(y - top)) + (x1 - left),
                from.Row(static_cast<std::int32_t>(y)) + x1,
                static_cast<std::size_t>(x2 - x1) * sizeof(std::uint32_t));
  }
  return block;
}

}  // namespace zorven
