#pragma once

// The alpha and the object's own colour of every band pixel of a cut-out, from the object's
// pixels further in and the backdrop's further out.

#include <cstdint>
#include <vector>

#include "edge_band.h"
#include "engine/picture.h"

namespace zorven {

// One band pixel: its column, and its RGBA bytes (straight alpha) as R | G << 8 | B << 16 | A
// << 24.
struct EdgePixel {
  std::int32_t x = 0;
  std::uint32_t rgba = 0;
};

// The band pixels in row order; row y's are pixels[row_starts[y], row_starts[y + 1]).
struct SoftEdge {
  std::vector<EdgePixel> pixels;
  std::vector<std::uint32_t> row_starts;
};

// Each band pixel's observed colour C (from the picture that holds it) is taken as the mix
// a * F + (1 - a) * B of an object colour F and a backdrop colour B: F and B are candidates met
// by rays from the pixel (the first object and backdrop pixels outside the band), the pair that
// explains C best gives a, and F is solved from C, a and B so that the backdrop's share is gone.
// A colour close to a backdrop candidate is taken as backdrop (alpha 0); a part thinner than
// the band, with no object pixel outside it near, takes its strongest pixel as F. A pixel with no
// such pair (no backdrop near, or object and backdrop alike) keeps its hard value.
SoftEdge EstimateSoftEdge(const EdgeBand& band, const Picture& object, const Picture& backdrop,
                          std::int32_t edge_width);

}  // namespace zorven
