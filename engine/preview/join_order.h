#pragma once

// For the live preview: the joining pixels in the order of their join depth.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stop_token>

#include "engine/large_block.h"
#include "join_depth_map.h"

namespace zorven {

// The pixels that join at some depth, in the order of their join depth, so that a step of the
// depth finds the pixels that join or leave without looking at the others: what keeps views that
// show many pixels in one (a picture fitted to its window) cheap to keep up to date.
class JoinOrder {
 public:
  // Empty when `stop` was requested first; it looks every few milliseconds.
  static std::optional<JoinOrder> Of(const JoinDepthMap& map, std::stop_token stop = {});

  // The pixels whose join depth lies in (low, high], 0 <= low <= high <= 256: those that start to
  // move on a step from depth low to depth high, and stop moving on the step back. Each is
  // y << 16 | x; by join depth, and within one depth from the top row down, each row from the
  // left. Valid while the order lives.
  std::span<const std::uint32_t> JoiningBetween(std::int32_t low, std::int32_t high) const;

  std::size_t Count() const { return start_[257]; }
  std::size_t Bytes() const { return pixels_.Bytes(); }

 private:
  JoinOrder() = default;

  // start_[d] is the place of the first pixel of join depth d, for d from 1 to 257.
  std::array<std::size_t, 258> start_{};
  LargeBlock pixels_;
};

}  // namespace zorven
