#pragma once

#include <cstdint>

#include "color.h"
#include "picture.h"
#include "pixel_rect.h"
#include "point.h"

namespace zorven {

// Moves every pixel of `from` that passes the whole-image test against ref at the given depth (the
// position of the DEPTH track bar) to the same place in `to`, and leaves EmptyColor behind.
// Connection does not matter: barrier lines do not stop it. `to` must have the size of `from`.
void WholeImageMove(Picture& from, Picture& to, ColorValue ref, std::int32_t depth);

// Moves every pixel that is not EmptyColor in the rectangle spanned by the corners a and b, both
// included, from `from` to the same place in `to`, leaving EmptyColor behind. No colour test is
// applied; positions outside either picture are skipped, and where `from` holds EmptyColor, `to`
// keeps its pixel. Returns the part of the rectangle that lies inside both pictures: the only
// pixels that may have changed.
PixelRect MoveRectangle(Picture& from, Picture& to, Point a, Point b);

// A new picture of |b.X - a.X| x |b.Y - a.Y| pixels holding the block of `from` whose top-left
// corner is the smaller of each coordinate: the columns and rows of the larger ones are not
// included. Where the block lies outside `from`, the new picture stays white.
Picture CopyBlock(const Picture& from, Point a, Point b);

}  // namespace zorven
