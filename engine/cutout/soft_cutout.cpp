// The soft cut-out: the band and its estimate at construction, then rows made on demand from the
// object's pixels with the band's written over them, so that no second picture is kept.

#include "soft_cutout.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/cutout_rgba.h"

namespace zorven {
namespace {

std::int32_t CheckedEdgeWidth(std::int32_t edge_width) {
  if (edge_width < kMinEdgeWidth || edge_width > kMaxEdgeWidth) {
    throw std::invalid_argument("edge width " + std::to_string(edge_width) + " is not from " +
                                std::to_string(kMinEdgeWidth) + " to " +
                                std::to_string(kMaxEdgeWidth));
  }
  return edge_width;
}

}  // namespace

SoftCutout::SoftCutout(const Picture& object, const Picture& backdrop, std::int32_t edge_width)
    : object_(object) {
  const std::int32_t width = CheckedEdgeWidth(edge_width);
  edge_ = EstimateSoftEdge(object, backdrop, width);
}

std::int64_t SoftCutout::BandPixels() const {
  std::int64_t count = 0;
  for (const SoftEdge::Part& part : edge_.parts)
    count += static_cast<std::int64_t>(part.pixels.size());
  return count;
}

void SoftCutout::RgbaRow(std::int32_t y, std::uint8_t* out) const {
  HardCutoutRow(object_, y, out);
  const SoftEdge::Part& part =
      *(std::partition_point(edge_.parts.begin(), edge_.parts.end(),
                             [y](const SoftEdge::Part& part) { return part.EndRow() <= y; }));
  const auto row = static_cast<std::size_t>(y - part.first_row);
  for (std::uint32_t i = part.row_starts[row]; i < part.row_starts[row + 1]; ++i) {
    const EdgePixel& pixel = part.pixels[i];
    std::memcpy(out + 4 * static_cast<std::size_t>(pixel.x), &pixel.rgba, 4);
  }
}

}  // namespace zorven
