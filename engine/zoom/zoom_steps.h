#pragma once

#include <cstdint>
#include <vector>

#include "engine/zoom/scale.h"

namespace zorven {

// The zoom of a picture window as numbers: the fitted scale, the steps, and the scroll offset
// that keeps a pixel under the pointer. No widgets here.

inline constexpr Scale kLargestZoom{32, 1};

// The largest scale, never above 100% nor below the smallest shown, at which the whole picture
// fits the visible area without scroll bars.
Scale FittedScale(std::int64_t picture_width, std::int64_t picture_height, std::int64_t area_width,
                  std::int64_t area_height);

// The steps of the zoom keys and the wheel: the fitted scale, then from the ladder
// 1/64 ... 1/3, 1/2, 2/3, 100%, 150%, 200%, 300% ... 3200% every step above it, each 1.33 or 1.5
// times the last; a step less than 1.25 times the fitted scale is left out, except 100%.
std::vector<Scale> ZoomSteps(Scale fitted);
// The step `steps` places above (below, for a negative count) `current` among ZoomSteps(fitted),
// from where `current` lies between them; the first or last step at the ends.
Scale ZoomStep(Scale current, Scale fitted, int steps);

// Along one axis: the scroll offset after a change of scale from `from` to `to` that keeps the
// picture pixel under `anchor` (a position in the visible area, whose scroll offset is `scroll`)
// under it, and where it was within that pixel as nearly as the screen allows.
std::int64_t ScrollKeepingPixel(std::int64_t scroll, std::int64_t anchor, Scale from, Scale to);

}  // namespace zorven
