#pragma once

// Regions drawn from pictures and pictures drawn from regions, for zorven-mask.

#include "components/mask_region.h"
#include "engine/picture.h"

namespace zorven {

// The region of the picture's non-white pixels, in the picture's pixel coordinates, made a row at
// a time. Throws RegionTooComplex when it takes more than kMaxRegionRects rectangles.
MaskRegion RegionOfPicture(const Picture& picture);

// The region black on white, from 0, 0 to the right and bottom of its bounds (parts left of or
// above 0, 0 are cut off). Throws std::runtime_error when that is larger than a picture may be.
Picture PictureOfRegion(const MaskRegion& region);

}  // namespace zorven
