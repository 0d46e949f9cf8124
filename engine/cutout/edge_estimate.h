#pragma once

// The alpha and the object's own colour of every band pixel of a cut-out, from the object's
// pixels further in and the backdrop's further out.

#include <cstdint>

#include "edge_kernels.h"
#include "engine/picture.h"
#include "soft_edge.h"

namespace zorven {

// The row estimate's kernel that this CPU runs best.
cutout_kernels::EstimateRowFn BestEstimateRow();

// Each band pixel's observed colour C (from the picture that holds it) is taken as the mix
// a * F + (1 - a) * B of an object colour F and a backdrop colour B: F and B are candidates met
// by rays from the pixel (the first object and backdrop pixels outside the band), the pair that
// explains C best gives a, and F is solved from C, a and B so that the backdrop's share is gone.
// A colour close to a backdrop candidate is taken as backdrop (alpha 0); a part thinner than
// the band, with no object pixel outside it near, takes its strongest pixel as F. A pixel with no
// such pair (no backdrop near, or object and backdrop alike) keeps its hard value. The band is
// found on the way (see FindEdgeBand); every kernel gives the same bytes.
SoftEdge EstimateSoftEdge(const Picture& object, const Picture& backdrop, std::int32_t edge_width,
                          cutout_kernels::EstimateRowFn kernel = BestEstimateRow());

}  // namespace zorven
