#pragma once

// For the live preview: what the seed fill would move, without moving it.

#include <cstdint>
#include <optional>
#include <stop_token>

#include "picture.h"
#include "pixel_mask.h"
#include "point.h"

namespace zorven {

// What a run of the seed fill would do, found without doing it: the same passes take the same
// seeds in the same order from a store of the same size, so the answer holds even where the
// store overflows and drops seeds. Writes no picture, so it can run on a copy of a picture that
// shares its pixels with others, on any thread.
struct SeedFillDryRun {
  PixelMask moved;  // the pixels the run would move
  // Seeds the full store dropped. While it is 0, the run moves exactly the 4-connected region of
  // matching pixels around a matching pick point.
  std::int64_t dropped_seeds = 0;
};

// The run from `pick` over `from` at `depth` (1 to 256). Empty when `stop` was requested before
// it ended; it looks every few thousand passes.
std::optional<SeedFillDryRun> DryRunSeedFill(const Picture& from, Point pick, std::int32_t depth,
                                             std::stop_token stop = {});

}  // namespace zorven
