#pragma once

// Where the rays from a row's band pixels leave the band, found for 64 pixels at a time from the
// band's bitmaps rather than pixel by pixel along each ray.

#include <array>
#include <cstdint>
#include <vector>

#include "edge_band.h"

namespace zorven {

// The eight directions a band pixel looks in for known colours, as (dx, dy).
inline constexpr std::array<std::array<std::int32_t, 2>, 8> kRays = {
    {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};

class RayStops {
 public:
  // Rays go up to `reach` steps.
  RayStops(const EdgeBand& band, std::int32_t reach);

  // For each band pixel of row y held by either picture (within `span`) and each ray: the steps
  // to the first pixel that is not such a pixel (out of the band, white in both pictures or
  // beyond the picture), or 0 when the ray stays in the band as far as it reaches.
  void FindRow(std::int32_t y, ColumnSpan span);

  std::int32_t Steps(std::size_t ray, std::int32_t x) const {
    return steps_[ray * static_cast<std::size_t>(band_.width) + static_cast<std::size_t>(x)];
  }

 private:
  // Word k of row `row` of the held band pixels, moved so that bit i tells about pixel
  // 64 k + i + offset; pixels beyond the row read as not held.
  std::uint64_t Shifted(std::int32_t row, std::size_t k, std::int32_t offset) const;

  const EdgeBand& band_;
  std::int32_t reach_;
  std::vector<std::uint8_t> steps_;  // ray by ray, a row's width each
};

}  // namespace zorven
