// The join-depth map: the whole-image kind from the row kernels, the seed-fill kind from the
// flood (join_depth_flood.cpp).

#include "join_depth_map.h"

#include <algorithm>
#include <utility>

#include "engine/color.h"
#include "engine/row_matcher.h"
#include "join_depth_flood.h"

namespace zorven {

JoinDepthMap::JoinDepthMap(ExtractionKind kind, std::int32_t width, std::int32_t height)
    : kind_(kind),
      width_(width),
      height_(height),
      stride_(JoinKeyStride(width)),
      keys_(LargeBlock::Unfaulted(stride_ * static_cast<std::size_t>(height))) {}

bool JoinDepthMap::FillLate(BuildStop& stop) {
  for (std::int32_t y = 0; y < height_; y += kRowsBetweenStopChecks) {
    if (stop.Requested()) return false;
    const std::int32_t rows = std::min(kRowsBetweenStopChecks, height_ - y);
    // Faulted in here, a slice at a time: on the machines we run on fresh memory costs
    // milliseconds a megabyte, too long a wait for an end of the preview.
    keys_.FaultIn(y * stride_, rows * stride_);
    std::fill_n(MutableKeys() + y * stride_, rows * stride_, kLate);
  }
  return true;
}

std::optional<JoinDepthMap> JoinDepthMap::Build(ExtractionKind kind, const Picture& from,
                                                Point pick, std::stop_token stop) {
  BuildStop looks(std::move(stop));
  return Build(kind, from, pick, looks);
}

std::optional<JoinDepthMap> JoinDepthMap::Build(ExtractionKind kind, const Picture& from,
                                                Point pick, BuildStop& stop) {
  // Ended before it began: not even the keys are faulted in.
  if (stop.Requested()) return std::nullopt;
  JoinDepthMap map(kind, from.Width(), from.Height());
  if (!map.FillLate(stop)) return std::nullopt;
  const ColorValue ref = from.Pixel(pick.X, pick.Y);
  if (kind == ExtractionKind::WholeImage) {
    // Try Again moves nothing when the pick point's colour is EmptyColor.
    if (ref == EmptyColor || from.IsEmpty()) return map;
    // The key is the largest difference less one: a pixel moves at depth d when it is below d.
    const RowMatcher matcher(ref, 1);
    for (std::int32_t y = 0; y < from.Height(); ++y) {
      if (y % kRowsBetweenStopChecks == 0 && stop.Requested()) return std::nullopt;
      matcher.Excess(from.Row(y), from.Width(), map.MutableKeys() + y * map.stride_);
    }
    return map;
  }
  if (!from.Contains(pick.X, pick.Y) || ref == EmptyColor) {
    // Outside, the fill moves nothing; from EmptyColor, only a dry run of the fill tells.
    map.joins_at_256_ = PixelMask(from.Width(), from.Height());
    map.exact_ = ref != EmptyColor;
    return map;
  }
  std::optional<PixelMask> joined = FloodJoinDepths(from, pick, map.MutableKeys(), stop);
  if (!joined) return std::nullopt;
  map.joins_at_256_ = std::move(*joined);
  return map;
}

std::int32_t JoinDepthMap::JoinDepth(std::int32_t x, std::int32_t y) const {
  const std::uint8_t key = KeyRow(y)[x];
  if (key != kLate) return key + 1;
  return kind_ == ExtractionKind::SeedFill && joins_at_256_.Test(x, y) ? 256 : kNever;
}

MovedPixels JoinDepthMap::MovedAt(std::int32_t depth) const {
  if (depth >= 256 && kind_ == ExtractionKind::SeedFill) return {nullptr, 0, 0, &joins_at_256_};
  return {Keys(), stride_, static_cast<std::uint8_t>(std::clamp(depth, 0, 255)), nullptr};
}

}  // namespace zorven
