#pragma once

#include <cstdint>
#include <span>

#include "color.h"
#include "match_map.h"
#include "picture.h"
#include "point.h"
#include "seed_fill_pass.h"
#include "seed_store.h"

namespace zorven {

enum class Direction { SourceToResult, ResultToSource };

// The scanline seed fill: starting at a pick point, it moves the 4-connected region of pixels that
// pass the fill test from one picture (F) to the other (T), each to its own position, and leaves
// EmptyColor behind in F. EmptyColor never matches, so emptied pixels and white barrier lines
// bound every fill.
//
// One object holds what a run leaves behind for the next: the seed store, RefColor, DepthValue
// and the store's TakenX and TakenY. A run reproduces the seed order of a table scanned from slot 0
// exactly, so even a full store drops the same seeds.
class SeedFill {
 public:
  SeedStore Store;
  ColorValue RefColor = 0;
  // The depth in force: 1 to 256, 0 until first written.
  std::int32_t DepthValue = 0;

  // A whole run from the pick point at the given depth (the position of the DEPTH track bar).
  // Nothing moves when the pick point lies outside `from`. `to` must have the size of `from`.
  void RunSeedFill(Picture& from, Picture& to, Point pick, std::int32_t depth);
  void RunSeedFill(Direction direction, Picture& source, Picture& result, Point pick,
                   std::int32_t depth);

  // One run from several seeds at once, every pixel tested against `ref` rather than against a
  // seed's own colour: the pixels connected to any seed that pass the fill test with `ref` move,
  // with one match map for them all. Seeds outside `from` are left out.
  void RunSeedFillFrom(Picture& from, Picture& to, std::span<const Point> seeds, ColorValue ref,
                       std::int32_t depth);

  // One pass along the row of the seed (x0, y0): moves the run of matching pixels through x0 and
  // puts a seed into the store for each run of matching pixels above and below that touches it.
  void FillFromSeed(Picture& from, Picture& to, std::int32_t x0, std::int32_t y0,
                    std::int32_t depth);

 private:
  class PixelMover;
  using Passes = FillPasses<PixelMover>;
  Passes StartPasses(Picture& from, Picture& to, std::int32_t depth);
  void FinishPasses(Passes& passes);

  MatchMap::Storage match_storage_;  // the buffers of each run's match map, reused
};

}  // namespace zorven
