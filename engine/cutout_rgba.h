#pragma once

// The hard cut-out's pixels as RGBA bytes, which the PNG writer and the soft cut-out both write:
// stored pixels are already R, G, B, 0xFF, so only the white ones change, to transparent white.

#include <cstdint>
#include <cstring>

#include "color.h"
#include "picture.h"

namespace zorven {

// R, G and B 255, alpha 0.
inline constexpr std::uint32_t kTransparentWhite = EmptyColor;

inline std::uint32_t HardCutoutRgba(std::uint32_t stored) {
  return stored == Picture::kStoredEmpty ? kTransparentWhite : stored;
}

// Row y of the hard cut-out of `picture`: Width() RGBA quadruples into `out`.
inline void HardCutoutRow(const Picture& picture, std::int32_t y, std::uint8_t* out) {
  const std::uint32_t* in = picture.Row(y);
  for (std::int32_t x = 0; x < picture.Width(); ++x) {
    const std::uint32_t rgba = HardCutoutRgba(in[x]);
    std::memcpy(out + 4 * static_cast<std::size_t>(x), &rgba, 4);
  }
}

}  // namespace zorven
