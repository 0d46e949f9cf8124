#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/pixel_rect.h"
#include "engine/point.h"
#include "pixel_source.h"
#include "reduced_copies.h"
#include "scale.h"

namespace zorven {

// A source shown at a scale: screen position (x, y) shows source pixel
// (floor(x / scale), floor(y / scale)); the screen picture is Extent(width) x Extent(height).
// At 100% and above each source pixel is a sharp block of screen pixels. Below, each screen pixel
// is the average of the source pixels it covers, weighted by how much of each it covers, read
// from the reduced copy within a factor of two of the screen, so that the cost of a screen pixel
// does not grow with the picture; averages once worked out are kept for the scales shown last.

// Writes the screen pixels of `area` (inside the screen picture) into `out`, rows `stride`
// pixels apart. `scale` is at least kSmallestScale.
void RenderScaled(const PixelSource& source, ReducedCopies& copies, Scale scale,
                  const PixelRect& area, std::uint32_t* out, std::ptrdiff_t stride,
                  PixelOrder order = PixelOrder::kStored);

// A 1-pixel line of a figure, as LineWalk traces it.
struct Segment {
  Point from;
  Point to;
};

// Below 100% a figure thinner than a screen pixel would fade into its surroundings: for each
// source pixel along the segments, puts that pixel itself at the screen position that shows it,
// over screen pixels of `area` already in `out`. Nothing at 100% and above, where every source
// pixel has screen pixels of its own.
void TraceSegments(const PixelSource& source, Scale scale, std::span<const Segment> segments,
                   const PixelRect& area, std::uint32_t* out, std::ptrdiff_t stride,
                   PixelOrder order = PixelOrder::kStored);

}  // namespace zorven
