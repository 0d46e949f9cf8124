#pragma once

// The soft cut-out of a picture beside the other picture, which holds its backdrop: alpha 255 on
// the picture's pixels and 0 on its white ones, as the hard cut-out, except along the border
// between its pixels and the other picture's, where each pixel gets an alpha between and the
// object's own colour with the backdrop's share taken out.

#include <cstdint>

#include "edge_estimate.h"
#include "engine/picture.h"

namespace zorven {

// The edge width: how many pixels on each side of the border turn soft.
inline constexpr std::int32_t kMinEdgeWidth = 1;
inline constexpr std::int32_t kMaxEdgeWidth = 16;
inline constexpr std::int32_t kDefaultEdgeWidth = 3;

class SoftCutout {
 public:
  // `object` is cut out; `backdrop` (the same size) holds what was taken from around it. Throws
  // std::invalid_argument for pictures of different sizes or an edge width out of range.
  SoftCutout(const Picture& object, const Picture& backdrop,
             std::int32_t edge_width = kDefaultEdgeWidth);

  std::int32_t Width() const { return object_.Width(); }
  std::int32_t Height() const { return object_.Height(); }

  // Row y as Width() RGBA quadruples, straight alpha. White outside the object is written as
  // transparent white, as the hard cut-out writes it. It only reads, so any number of threads may
  // ask for rows at once.
  void RgbaRow(std::int32_t y, std::uint8_t* out) const;

  // How many pixels lie in the band.
  std::int64_t BandPixels() const;

 private:
  Picture object_;  // shares the caller's pixels
  SoftEdge edge_;
};

}  // namespace zorven
