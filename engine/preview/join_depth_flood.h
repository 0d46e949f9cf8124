#pragma once

// The seed-fill kind of the join-depth map: a flood from the pick point that takes the keys in
// rising order, 64 pixels at a time. Used by JoinDepthMap only.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "build_stop.h"
#include "engine/picture.h"
#include "engine/pixel_mask.h"
#include "engine/point.h"

namespace zorven {

// Bytes of a row of keys for a picture of the given width: whole words of 64 pixels and one
// word more, which the flood keeps out of reach.
inline std::size_t JoinKeyStride(std::int32_t width) {
  return (static_cast<std::size_t>(width) + 63) / 64 * 64 + 64;
}

// Writes the key (join depth less one, or 255) of every pixel into `keys` (rows of
// JoinKeyStride bytes, 255 past the width) and returns the mask of the pixels
// that join at 256 or before. The pick point's pixel lies inside `from` and is not EmptyColor.
// Empty when `stop` was requested first.
std::optional<PixelMask> FloodJoinDepths(const Picture& from, Point pick, std::uint8_t* keys,
                                         BuildStop& stop);

}  // namespace zorven
