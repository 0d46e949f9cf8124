#pragma once

// The word-level flood of the join-depth map's seed-fill kind (join_depth_flood_sse2.cpp), for
// FloodJoinDepths only.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "build_stop.h"
#include "engine/point.h"

namespace zorven {

// Turns the distances in `keys` (rows of 64 * words_per_row bytes, the last word of each row out
// of reach) into keys, the larger of a pixel's distance and the key of the first neighbour that
// settled, by a flood from `pick` in rising key order; the bytes of pixels never reached become
// 255. Returns the pixels whose key is below 255, in rows of words_per_row words; empty when
// `stop` was requested first.
std::optional<std::vector<std::uint64_t>> FloodKeysInRisingOrder(std::int32_t height,
                                                                 std::size_t words_per_row,
                                                                 std::uint8_t* keys, Point pick,
                                                                 BuildStop& stop);

}  // namespace zorven
