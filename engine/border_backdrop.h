#pragma once

// The backdrop of a picture found from its border, for a batch that has no one pick point that
// suits every picture: the border's most common colour within the depth, and fills from wherever
// the border shows it.

#include <cstdint>
#include <optional>

#include "color.h"
#include "picture.h"
#include "seed_fill.h"

namespace zorven {

// The border colour that the most border pixels lie within the depth of (every channel closer
// than `depth`, the fill's test). White (EmptyColor) border pixels are emptied, not backdrop: they
// are no candidate and are left out of every count, the quarter below included. The candidates
// are the border's own colours: every non-white border pixel while there are at most 256 of them,
// else one at a pseudo-random place in each of 256 equal stretches of them, clockwise from the
// top-left corner (below), so that no period of a striped border hides its commonest colour;
// each candidate is counted exactly against every non-white border pixel, and of equal counts the
// earlier candidate wins. EmptyColor when the border holds no other colour: there is nothing to
// take, as a pick on a white pixel takes nothing. None when less than a quarter of the non-white
// border pixels lie within the depth of the best candidate: the border shows no backdrop then.
std::optional<ColorValue> BorderBackdropColor(const Picture& picture, std::int32_t depth);

// Every border pixel within the depth of `backdrop` seeds one run of the fill from `from` to
// `to`, and every pixel, each seed's included, is tested against `backdrop` itself rather than
// against the colour of the seed it is reached from: every pixel within the depth of `backdrop`
// and connected to such a border pixel moves, so a backdrop that an object splits is taken whole,
// as double clicks on a pixel of the backdrop colour in each part would take it. White pixels
// never match, so an emptied border seeds nothing. All seeds go into one run, so the border
// costs next to nothing beyond a single fill.
void FillBorderBackdrop(SeedFill& fill, Picture& from, Picture& to, ColorValue backdrop,
                        std::int32_t depth);

}  // namespace zorven
