/*
 * Sizes a picture to the source's scaled extent and has it painted whole; the overload for a plain
 * picture wraps it and delegates.
 */
#include "rendered.h"

#include "engine/zoom/scaled_view.h"

namespace zorven::test_support {

Picture Render(const PixelSource& source, ReducedCopies& copies, Scale scale) {
  const auto width = static_cast<std::int32_t>(scale.Extent(source.Width()));
  const auto height = static_cast<std::int32_t>(scale.Extent(source.Height()));
  Picture screen(width, height);
  RenderScaled(source, copies, scale, {0, 0, width, height}, screen.MutableBits(), width);
  return screen;
}

Picture Render(const Picture& picture, Scale scale) {
  // Local to this call, so no reduced copy carries over between pictures.
  ReducedCopies copies;
  return Render(PictureSource(picture), copies, scale);
}

}  // namespace zorven::test_support
