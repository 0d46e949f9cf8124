// The flood behind the seed-fill kind of the join-depth map: the distances, the word-level flood
// (level_flood.h) and the pixels that join only at 256.

#include "join_depth_flood.h"

#include <deque>
#include <utility>
#include <vector>

#include "engine/row_matcher.h"
#include "level_flood.h"

namespace zorven {
namespace {

// How often the passes over the picture look at the stop request: a fraction of a millisecond
// of work apart, so that ending the preview never waits on them.
constexpr std::int32_t kRowsBetweenStopChecks = 16;
constexpr std::size_t kPixelsBetweenStopChecks = 1 << 14;

// A pixel joins at 256 when a path of pixels that are not EmptyColor leads to it from the pixels
// that join below 256: a scanline flood from their neighbours. Those are pixels 255 away from the
// pick point's colour in some channel, and what lies behind them; few pictures have any, but in
// some it is most of the picture. The flood keeps one seed for each run of pixels still to fill,
// not each pixel, so that its queue stays small and an end of the preview has little to free.
// False when `stop` was requested first.
bool AddThoseJoiningAt256(const Picture& from, PixelMask& joined, BuildStop& stop) {
  const std::int32_t width = from.Width(), height = from.Height();
  // In blocks: where most pixels lie next to ones that join earlier it holds most of the picture,
  // and a vector grown that far would copy it all at once, which no stop request can cut short.
  std::deque<Point> seeds;
  const auto open = [&](std::int32_t x, std::int32_t y) {
    return from.Contains(x, y) && !joined.Test(x, y) && from.Pixel(x, y) != EmptyColor;
  };
  const std::size_t words = (static_cast<std::size_t>(width) + 63) / 64;
  for (std::int32_t y = 0; y < height; ++y) {
    if (y % kRowsBetweenStopChecks == 0 && stop.Requested()) return false;
    const std::uint64_t* row = joined.Row(y);
    const std::uint64_t* above = y > 0 ? joined.Row(y - 1) : nullptr;
    const std::uint64_t* below = y + 1 < height ? joined.Row(y + 1) : nullptr;
    for (std::size_t k = 0; k < words; ++k) {
      std::uint64_t near = (row[k] << 1) | (row[k] >> 1);
      if (k > 0) near |= row[k - 1] >> 63;
      if (k + 1 < words) near |= row[k + 1] << 63;
      if (above != nullptr) near |= above[k];
      if (below != nullptr) near |= below[k];
      for (std::uint64_t out = near & ~row[k]; out != 0; out &= out - 1) {
        const std::int32_t x = static_cast<std::int32_t>(k * 64) + __builtin_ctzll(out);
        if (open(x, y)) seeds.push_back({x, y});
      }
    }
  }
  // The first pixel of each run of open pixels of row y within [left, right].
  const auto seed_runs = [&](std::int32_t left, std::int32_t right, std::int32_t y) {
    bool in_run = false;
    for (std::int32_t x = left; x <= right; ++x) {
      const bool now = open(x, y);
      if (now && !in_run) seeds.push_back({x, y});
      in_run = now;
    }
  };
  std::size_t looked_at = 0;
  while (!seeds.empty()) {
    if (looked_at >= kPixelsBetweenStopChecks) {
      if (stop.Requested()) return false;
      looked_at = 0;
    }
    const Point p = seeds.back();
    seeds.pop_back();
    ++looked_at;
    if (!open(p.X, p.Y)) continue;
    std::int32_t left = p.X, right = p.X;
    while (open(left - 1, p.Y))
      --left;
    while (open(right + 1, p.Y))
      ++right;
    for (std::int32_t x = left; x <= right; ++x)
      joined.Set(x, p.Y);
    seed_runs(left, right, p.Y - 1);
    seed_runs(left, right, p.Y + 1);
    looked_at += 3 * static_cast<std::size_t>(right - left + 1);
  }
  return true;
}

}  // namespace

std::optional<PixelMask> FloodJoinDepths(const Picture& from, Point pick, std::uint8_t* keys,
                                         BuildStop& stop) {
  const std::int32_t width = from.Width(), height = from.Height();
  const std::size_t stride = JoinKeyStride(width);
  const RowMatcher distance(from.Pixel(pick.X, pick.Y), 0);
  for (std::int32_t y = 0; y < height; ++y) {
    if (y % kRowsBetweenStopChecks == 0 && stop.Requested()) return std::nullopt;
    distance.Excess(from.Row(y), width, keys + stride * static_cast<std::size_t>(y));
  }
  std::optional<std::vector<std::uint64_t>> below_256 =
      FloodKeysInRisingOrder(height, stride / 64, keys, pick, stop);
  if (!below_256) return std::nullopt;
  PixelMask joined(width, height, stride / 64, std::move(*below_256));
  if (!AddThoseJoiningAt256(from, joined, stop)) return std::nullopt;
  return joined;
}

}  // namespace zorven
