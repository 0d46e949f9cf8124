/*
 * Picks which reduced copy serves a scale and, through that choice, maps changed source pixels to
 * the screen block to repaint.
 */
#include "scale.h"

#include <utility>

namespace zorven {

int ReductionLevel(Scale scale) {
  int level = 0;
  // Cross-multiplied to stay exact: 4/15 gives 8 <= 15 but 16 > 15, so level 1.
  while (level < kDeepestCopy && (scale.Num() << (level + 1)) <= scale.Den())
    ++level;
  return level;
}

PixelRect ScreenBlockOf(Scale scale, const PixelRect& pixels) {
  if (pixels.IsEmpty()) return {};
  // A changed pixel changes the whole copy pixel that holds it.
  const int level = ReductionLevel(scale);
  const std::int64_t block = std::int64_t{1} << level;
  // Both ends round outwards, first to whole copy pixels, then to screen pixels: at 4/15, source
  // pixel 3 widens to [2, 4) and gives screen [0, 2).
  const auto screen_span = [&](std::int64_t first, std::int64_t end) {
    const std::int64_t from =
        Scale::FloorDiv(Scale::FloorDiv(first, block) * block * scale.Num(), scale.Den());
    const std::int64_t to =
        Scale::CeilDiv(Scale::CeilDiv(end, block) * block * scale.Num(), scale.Den());
    return std::pair{from, to};
  };
  const auto [left, right] = screen_span(pixels.left, std::int64_t{pixels.left} + pixels.width);
  const auto [top, bottom] = screen_span(pixels.top, std::int64_t{pixels.top} + pixels.height);
  return {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
          static_cast<std::int32_t>(right - left), static_cast<std::int32_t>(bottom - top)};
}

}  // namespace zorven
