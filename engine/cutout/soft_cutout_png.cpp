#include "engine/cutout/soft_cutout_png.h"

#include <cstddef>

#include "engine/codecs/png_codec.h"

namespace zorven {

std::vector<std::uint8_t> EncodeSoftCutoutPng(const SoftCutout& cutout) {
  const auto row_bytes = static_cast<std::size_t>(cutout.Width()) * 4;
  std::vector<std::uint8_t> rgba(row_bytes * static_cast<std::size_t>(cutout.Height()));
  for (std::int32_t y = 0; y < cutout.Height(); ++y) {
    cutout.RgbaRow(y, rgba.data() + row_bytes * static_cast<std::size_t>(y));
  }
  return EncodePngRgba(cutout.Width(), cutout.Height(), rgba);
}

}  // namespace zorven
