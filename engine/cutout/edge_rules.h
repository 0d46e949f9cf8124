#pragma once

// The numbers behind the soft edge's estimate: where a band pixel looks for known colours, and
// when a colour counts as the backdrop's, a pair as too alike to tell a from, a thin part as
// opaque.

#include <array>
#include <cstdint>

namespace zorven {

// The eight directions a band pixel looks in for known colours, as (dx, dy).
inline constexpr std::array<std::array<std::int32_t, 2>, 8> kRays = {
    {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};

// Below this contrast between F and B (squared RGB distance) a does not follow from C reliably:
// noise of a few levels in C moves a by about that noise over |F - B|, some 0.15 at 24 levels,
// and the pixel keeps its hard value rather than take an alpha little better than a guess.
inline constexpr std::int32_t kMinContrast = 24 * 24;

// Within this squared RGB distance of a backdrop sample (about 0.1 of a typical object-backdrop
// contrast), a colour is taken as backdrop.
inline constexpr std::int32_t kSameColour = 600;

// Thin parts' F is their strongest pixel, itself partial: above this alpha (in percent), a thin
// part is taken as opaque, since a stroke a few pixels wide has a textured core. Glyphs gain from
// a lower value and strands thinner than a pixel from a higher one; 65 gives the least alpha
// error over both in the quality bench (50 and 80 each do worse).
inline constexpr std::int32_t kThinOpaquePercent = 65;

}  // namespace zorven
