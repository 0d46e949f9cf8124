#pragma once

#include <cstdint>

#include "engine/picture.h"

namespace zorven::fuzz {

// Stops the run when a decoded picture breaks what every picture promises: a size within the
// limit and every stored pixel with its top byte set (a decoder that left memory unwritten or
// wrote garbage shows up here).
inline void CheckDecodedPicture(const Picture& picture) {
  if (picture.Width() <= 0 || picture.Height() <= 0 || picture.Width() > Picture::kMaxSide ||
      picture.Height() > Picture::kMaxSide || picture.PixelCount() > Picture::kMaxPixels) {
    __builtin_trap();
  }
  const std::uint32_t* bits = picture.Bits();
  for (std::int64_t i = 0; i < picture.PixelCount(); ++i) {
    if ((bits[i] >> 24) != 0xFF) __builtin_trap();
  }
}

}  // namespace zorven::fuzz
