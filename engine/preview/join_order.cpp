// The order of the joining pixels, by counting the pixels of each join depth and then placing
// them.

#include "join_order.h"

#include <algorithm>

namespace zorven {
namespace {

constexpr std::int32_t kRowsBetweenStopChecks = 64;
// Fresh memory costs milliseconds a megabyte on the machines we run on: the pixels' block is
// faulted in a slice at a time, with a look at the stop request in between.
constexpr std::size_t kBytesBetweenStopChecks = std::size_t{512} << 10;

// The join depth of a pixel of row y with that key, or 0 for one that never joins.
std::int32_t DepthOf(const JoinDepthMap& map, std::uint8_t key, std::int32_t x, std::int32_t y) {
  return key != JoinDepthMap::kLate ? key + 1 : map.JoinDepth(x, y);
}

}  // namespace

std::optional<JoinOrder> JoinOrder::Of(const JoinDepthMap& map, std::stop_token stop) {
  JoinOrder order;
  const std::int32_t width = map.Width(), height = map.Height();
  // Four counts a depth, taken in turn, so that runs of one key do not wait on one counter.
  std::array<std::array<std::size_t, 258>, 4> counts{};
  for (std::int32_t y = 0; y < height; ++y) {
    if (y % kRowsBetweenStopChecks == 0 && stop.stop_requested()) return std::nullopt;
    const std::uint8_t* keys = map.KeyRow(y);
    for (std::int32_t x = 0; x < width; ++x)
      ++counts[static_cast<std::size_t>(x & 3)]
              [static_cast<std::size_t>(DepthOf(map, keys[x], x, y))];
  }
  std::size_t place = 0;
  for (std::size_t depth = 1; depth <= 257; ++depth) {
    order.start_[depth] = place;
    for (const auto& count : counts)
      place += count[depth];
  }
  order.pixels_ = LargeBlock::Unfaulted(place * sizeof(std::uint32_t));
  for (std::size_t at = 0; at < order.pixels_.Bytes(); at += kBytesBetweenStopChecks) {
    if (stop.stop_requested()) return std::nullopt;
    order.pixels_.FaultIn(at, kBytesBetweenStopChecks);
  }
  auto* pixels = static_cast<std::uint32_t*>(order.pixels_.Data());
  std::array<std::size_t, 258> next = order.start_;
  for (std::int32_t y = 0; y < height; ++y) {
    if (y % kRowsBetweenStopChecks == 0 && stop.stop_requested()) return std::nullopt;
    const std::uint8_t* keys = map.KeyRow(y);
    for (std::int32_t x = 0; x < width; ++x) {
      const std::int32_t depth = DepthOf(map, keys[x], x, y);
      if (depth == JoinDepthMap::kNever) continue;
      pixels[next[static_cast<std::size_t>(depth)]++] =
          static_cast<std::uint32_t>(y) << 16 | static_cast<std::uint32_t>(x);
    }
  }
  return order;
}

std::span<const std::uint32_t> JoinOrder::JoiningBetween(std::int32_t low,
                                                         std::int32_t high) const {
  low = std::clamp(low, 0, 256);
  high = std::clamp(high, low, 256);
  const auto* pixels = static_cast<const std::uint32_t*>(pixels_.Data());
  return {pixels + start_[low + 1], pixels + start_[high + 1]};
}

}  // namespace zorven
