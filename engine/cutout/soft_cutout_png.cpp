// The soft cut-out's rows handed to the PNG writer as it asks for them, so that no RGBA copy of
// the picture is made.

#include "engine/cutout/soft_cutout_png.h"

#include "engine/codecs/png_codec.h"

namespace zorven {

std::vector<std::uint8_t> EncodeSoftCutoutPng(const SoftCutout& cutout) {
  return EncodePngRgbaRows(
      cutout.Width(), cutout.Height(),
      [&cutout](std::int32_t y, std::uint8_t* out) { cutout.RgbaRow(y, out); });
}

}  // namespace zorven
