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
// the fill's test). Candidates are the 16 most common exact colours of the border and 16 border
// pixels spread evenly along it, so that a noisy backdrop, whose exact colours are all rare, still
// offers some; of equal counts the earlier candidate wins. None when less than a quarter of the
// border lies within the depth of any candidate: the border shows no backdrop then.
std::optional<ColorValue> BorderBackdropColor(const Picture& picture, std::int32_t depth);

// Every border pixel within the depth of `backdrop` seeds a fill from `from` to `to`, as a double
// click there would, going round the border clockwise from the top-left corner: a backdrop that
// an object splits is taken whole. A pixel an earlier fill has moved (now white) seeds nothing, so
// one fill serves each connected part of the backdrop.
void FillBorderBackdrop(SeedFill& fill, Picture& from, Picture& to, ColorValue backdrop,
                        std::int32_t depth);

}  // namespace zorven
