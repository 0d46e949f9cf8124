/*
 * Converts both ways between pictures and regions: runs of non-white pixels become spans one row
 * high, and rectangles are painted black on white.
 */
#include "mask_pictures.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "components/banded_region_builder.h"
#include "engine/color.h"

namespace zorven {

MaskRegion RegionOfPicture(const Picture& picture) {
  BandedRegionBuilder builder;
  for (std::int32_t y = 0; y < picture.Height(); ++y) {
    std::int32_t x = 0;
    while (x < picture.Width()) {
      if (picture.Pixel(x, y) == EmptyColor) {
        ++x;
        continue;
      }
      const std::int32_t start = x;
      while (x < picture.Width() && picture.Pixel(x, y) != EmptyColor)
        ++x;
      // The end is exclusive: a run over columns 3 to 5 is added as (3, 6).
      builder.AddSpan(start, x);
    }
    builder.EndBand(y, y + 1);
  }
  return builder.Finish();
}

Picture PictureOfRegion(const MaskRegion& region) {
  const MaskRect bounds = region.Bounds();
  // The picture starts at 0,0, not at the region's corner, so a margin stays white and parts at
  // negative coordinates are cut off. The 64-bit type keeps the product below from overflowing.
  const std::int64_t width = std::max(bounds.right, 0);
  const std::int64_t height = std::max(bounds.bottom, 0);
  if (width > Picture::kMaxSide || height > Picture::kMaxSide ||
      width * height > Picture::kMaxPixels) {
    throw std::runtime_error("the region reaches to " + std::to_string(width) + ", " +
                             std::to_string(height) + ", beyond the largest picture");
  }
  Picture picture(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height));
  picture.Fill(EmptyColor);
  for (const MaskRect& r : region.Rects()) {
    for (std::int32_t y = std::max(r.top, 0); y < r.bottom; ++y) {
      for (std::int32_t x = std::max(r.left, 0); x < r.right; ++x)
        picture.SetPixel(x, y, 0);
    }
  }
  return picture;
}

}  // namespace zorven
