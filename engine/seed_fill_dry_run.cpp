// The dry run of the seed fill: the fill's own passes with an output that only marks.

#include "seed_fill_dry_run.h"

#include <utility>

#include "match_map.h"
#include "row_matcher.h"
#include "seed_fill_pass.h"
#include "seed_store.h"

namespace zorven {
namespace {

// The dry run's output: every run is only marked in the map.
struct MoveMarker {
  void Take(MatchMap& map, std::int32_t y, std::int32_t left, std::int32_t right) {
    map.MarkToMove(y, left, right);
  }
};

}  // namespace

std::optional<SeedFillDryRun> DryRunSeedFill(const Picture& from, Point pick, std::int32_t depth,
                                             std::stop_token stop) {
  const std::int32_t width = from.Width(), height = from.Height();
  if (!from.Contains(pick.X, pick.Y)) return SeedFillDryRun{PixelMask(width, height), 0};
  SeedStore store;
  store.Reset(from.PixelCount());
  store.PutSeed(pick.X, pick.Y);
  FillPasses<MoveMarker> passes(store, from.Bits(), width, height,
                                RowMatcher(from.Pixel(pick.X, pick.Y), depth - 1), {}, {});
  if (!passes.RunUntilEmpty([&] { return stop.stop_requested(); })) return std::nullopt;
  return SeedFillDryRun{PixelMask(width, height, MatchMap::WordsPerRow(width),
                                  std::move(passes.Map()).ReleaseMoveMarks()),
                        store.Dropped()};
}

}  // namespace zorven
