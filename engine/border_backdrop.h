#pragma once

// The backdrop of a picture found from its border, for a batch that has no one pick point that
// suits every picture: the border's dominant colour, and fills from wherever the border shows it.

#include <cstdint>
#include <optional>

#include "color.h"
#include "picture.h"
#include "seed_fill.h"

namespace zorven {

// The colour the most border pixels lie within the depth of (every channel closer than `depth`,
// the fill's test). The candidates are 32 border pixels spread evenly along the border, clockwise
// from the top-left corner (below), so that a noisy backdrop, whose exact colours are all rare, is
// found as well as a plain one, at a cost linear in the border; of equal counts the earlier
// candidate wins. None when less than a quarter of the border lies within the depth of the best
// candidate: the border shows no backdrop then.
std::optional<ColorValue> BorderBackdropColor(const Picture& picture, std::int32_t depth);

// Every border pixel within the depth of `backdrop` seeds the fill from `from` to `to`, whose test
// is the depth around `backdrop`: every pixel within the depth of it and connected to such a border
// pixel moves, so a backdrop that an object splits is taken whole. All seeds go into one run, so
// the border costs next to nothing beyond a single fill. Where the backdrop is one colour, this
// moves what double clicks on each part of it would.
void FillBorderBackdrop(SeedFill& fill, Picture& from, Picture& to, ColorValue backdrop,
                        std::int32_t depth);

}  // namespace zorven
