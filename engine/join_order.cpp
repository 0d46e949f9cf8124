/*
 * Sorts the pixels that join by depth with a counting sort: one pass counts each depth, running
 * sums turn counts into start places, and a second pass writes the pixels there. Both passes must
 * visit the same pixels, or the places would not fit. Range queries then just slice the list.
 */
#include "join_order.h"

#include <algorithm>

namespace zorven {
namespace {

constexpr std::int32_t kRowsBetweenStopChecks = 64;

// Calls take(x, depth) for each pixel of row y that joins at some depth.
template <class Take>
void ForEachJoining(const JoinDepthMap& map, std::int32_t y, Take&& take) {
  const std::uint8_t* keys = map.KeyRow(y);
  for (std::int32_t x = 0; x < map.Width(); ++x) {
    // A kLate key does not settle whether the pixel joins, so the map itself is asked.
    if (keys[x] != JoinDepthMap::kLate) {
      take(x, keys[x] + 1);
    } else if (map.JoinDepth(x, y) == 256) {
      take(x, 256);
    }
  }
}

}  // namespace

std::optional<JoinOrder> JoinOrder::Of(const JoinDepthMap& map, std::stop_token stop) {
  JoinOrder order;
  std::array<std::size_t, 258> count{};
  for (std::int32_t y = 0; y < map.Height(); ++y) {
    if (y % kRowsBetweenStopChecks == 0 && stop.stop_requested()) return std::nullopt;
    ForEachJoining(map, y, [&](std::int32_t, std::int32_t depth) { ++count[depth]; });
  }
  std::size_t place = 0;
  // No pixel has depth 257; its start is the total, which closes depth 256.
  for (std::size_t depth = 1; depth <= 257; ++depth) {
    order.start_[depth] = place;
    place += count[depth];
  }
  order.pixels_ = LargeBlock(place * sizeof(std::uint32_t));
  auto* pixels = static_cast<std::uint32_t*>(order.pixels_.Data());
  std::array<std::size_t, 258> next = order.start_;
  for (std::int32_t y = 0; y < map.Height(); ++y) {
    if (y % kRowsBetweenStopChecks == 0 && stop.stop_requested()) return std::nullopt;
    ForEachJoining(map, y, [&](std::int32_t x, std::int32_t depth) {
      // Packing needs x below 65536; within a depth, pixels stay in row order.
      pixels[next[depth]++] = static_cast<std::uint32_t>(y) << 16 | static_cast<std::uint32_t>(x);
    });
  }
  return order;
}

std::span<const std::uint32_t> JoinOrder::JoiningBetween(std::int32_t low,
                                                         std::int32_t high) const {
  // Low is exclusive, high inclusive: 3 and 5 give depths 4 and 5, start_[4] up to start_[6]. A
  // high below low gives an empty span.
  low = std::clamp(low, 0, 256);
  high = std::clamp(high, low, 256);
  const auto* pixels = static_cast<const std::uint32_t*>(pixels_.Data());
  return {pixels + start_[low + 1], pixels + start_[high + 1]};
}

}  // namespace zorven
