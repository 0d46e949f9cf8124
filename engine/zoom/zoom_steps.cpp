#include "engine/zoom/zoom_steps.h"

#include <algorithm>
#include <iterator>

#include "engine/zoom/scaled_view.h"

namespace zorven {
namespace {

constexpr Scale kLadder[] = {
    {1, 64}, {1, 48}, {1, 32}, {1, 24}, {1, 16}, {1, 12}, {1, 8},  {1, 6},
    {1, 4},  {1, 3},  {1, 2},  {2, 3},  {1, 1},  {3, 2},  {2, 1},  {3, 1},
    {4, 1},  {6, 1},  {8, 1},  {12, 1}, {16, 1}, {24, 1}, {32, 1},
};

}  // namespace

Scale FittedScale(std::int64_t picture_width, std::int64_t picture_height, std::int64_t area_width,
                  std::int64_t area_height) {
  Scale fitted;
  if (picture_width > 0)
    fitted = std::min(fitted, Scale{std::max<std::int64_t>(area_width, 1), picture_width});
  if (picture_height > 0)
    fitted = std::min(fitted, Scale{std::max<std::int64_t>(area_height, 1), picture_height});
  return std::max(fitted, kSmallestScale);
}

std::vector<Scale> ZoomSteps(Scale fitted) {
  std::vector<Scale> steps{fitted};
  const Scale too_close{fitted.Num() * 5, fitted.Den() * 4};
  for (const Scale step : kLadder) {
    if (step <= fitted || (step < too_close && !step.IsOne())) continue;
    steps.push_back(step);
  }
  return steps;
}

Scale ZoomStep(Scale current, Scale fitted, int steps) {
  const std::vector<Scale> ladder = ZoomSteps(fitted);
  // Where current stands: the index of the first step above it, or of itself.
  const auto above = std::upper_bound(ladder.begin(), ladder.end(), current);
  std::ptrdiff_t index;
  if (steps > 0) {
    index = std::distance(ladder.begin(), above) + steps - 1;
  } else {
    const auto at_or_above = std::lower_bound(ladder.begin(), ladder.end(), current);
    index = std::distance(ladder.begin(), at_or_above) + steps;
  }
  if (index < 0) return std::min(ladder.front(), current);
  if (index >= static_cast<std::ptrdiff_t>(ladder.size())) return std::max(ladder.back(), current);
  return ladder[static_cast<std::size_t>(index)];
}

std::int64_t ScrollKeepingPixel(std::int64_t scroll, std::int64_t anchor, Scale from, Scale to) {
  const std::int64_t position = scroll + anchor;
  const std::int64_t pixel = from.PixelAt(position);
  // Where the anchor points in the picture, as twice the picture position: the middle of its
  // screen pixel, (2 * position + 1) / (2 * from), or the middle of the pixel when that screen
  // pixel covers several.
  std::int64_t twice_num = (2 * position + 1) * from.Den(), twice_den = from.Num();
  if (twice_num >= 2 * (pixel + 1) * twice_den) {
    twice_num = 2 * pixel + 1;
    twice_den = 1;
  }
  // On the new scale, kept within the pixel's own screen positions where it has any.
  std::int64_t target = Scale::FloorDiv(twice_num * to.Num(), 2 * twice_den * to.Den());
  const std::int64_t first = to.ScreenStart(pixel), end = to.ScreenStart(pixel + 1);
  if (first < end) target = std::clamp(target, first, end - 1);
  return target - anchor;
}

}  // namespace zorven
