/*
 * RunSeedFill moves the area around a picked pixel from `f` to `t`, with Store holding the seeds
 * still to visit. FillFromSeed moves the matching run of one seed's row and puts seeds for
 * matching stretches in the rows above and below. Moved pixels become EmptyColor in `f` and later
 * tests read that, so the order of steps matters.
 */
#pragma once

// The seed fill written out pixel by pixel, step for step, on the plain table store: the model the
// fast fill must agree with, down to the slot of every seed.

#include "engine/color.h"
#include "engine/picture.h"
#include "naive_seed_store.h"

namespace zorven::test_support {

struct ReferenceSeedFill {
  NaiveSeedStore Store;
  ColorValue RefColor = 0;
  std::int32_t DepthValue = 0;

  bool Test(const Picture& f, std::int32_t x, std::int32_t y) const {
    return f.Contains(x, y) && FillMatches(f.Pixel(x, y), RefColor, DepthValue);
  }
  static void Move(Picture& f, Picture& t, std::int32_t x, std::int32_t y) {
    t.SetPixel(x, y, f.Pixel(x, y));
    f.SetPixel(x, y, EmptyColor);
  }

  void RunSeedFill(Picture& f, Picture& t, std::int32_t pick_x, std::int32_t pick_y,
                   std::int32_t depth) {
    DepthValue = depth;
    Store.Reset(static_cast<std::size_t>(f.PixelCount()));
    Store.TakenX = pick_x;
    Store.TakenY = pick_y;
    if (!f.Contains(pick_x, pick_y)) return;
    // Read before the first move, which empties the picked pixel.
    RefColor = f.Pixel(pick_x, pick_y);
    Store.PutSeed(pick_x, pick_y);
    for (;;) {
      Store.TakeSeed();
      if (!Store.SeedFound) return;
      FillFromSeed(f, t, Store.TakenX, Store.TakenY, depth);
    }
  }

  void FillFromSeed(Picture& f, Picture& t, std::int32_t x0, std::int32_t y0, std::int32_t depth) {
    DepthValue = depth;
    const std::int32_t w = f.Width(), h = f.Height();
    if (x0 < 0 || x0 > w - 1 || y0 < 0 || y0 > h - 1) return;
    if (Test(f, x0, y0)) {
      if (Test(f, x0, y0 - 1)) Store.PutSeed(x0, y0 - 1);
      if (Test(f, x0, y0 + 1)) Store.PutSeed(x0, y0 + 1);
    }
    // Rightward, a neighbouring stretch gets its seed at its right end: for a run over 2 to 8 with
    // matches above at 3 to 5 and 7, seeds go to 5 and 7.
    for (std::int32_t x = x0;; ++x) {
      if (x > w - 1) break;
      if (Test(f, x, y0)) {
        if (Test(f, x, y0 - 1) && !Test(f, x + 1, y0 - 1)) Store.PutSeed(x, y0 - 1);
        if (Test(f, x, y0 + 1) && !Test(f, x + 1, y0 + 1)) Store.PutSeed(x, y0 + 1);
        Move(f, t, x, y0);
      } else {
        // A stretch that goes on past the stop has had no right end yet, so it is seeded at the
        // column before.
        if (Test(f, x, y0 - 1) && Test(f, x - 1, y0 - 1)) Store.PutSeed(x - 1, y0 - 1);
        if (Test(f, x, y0 + 1) && Test(f, x - 1, y0 + 1)) Store.PutSeed(x - 1, y0 + 1);
        break;
      }
    }
    // Starts beside x0, which the rightward pass has already dealt with.
    for (std::int32_t x = x0 - 1;; --x) {
      if (x < 0) return;
      if (Test(f, x, y0)) {
        if (Test(f, x, y0 - 1) && !Test(f, x - 1, y0 - 1)) Store.PutSeed(x, y0 - 1);
        if (Test(f, x, y0 + 1) && !Test(f, x - 1, y0 + 1)) Store.PutSeed(x, y0 + 1);
        Move(f, t, x, y0);
      } else {
        if (Test(f, x, y0 - 1) && Test(f, x + 1, y0 - 1)) Store.PutSeed(x + 1, y0 - 1);
        if (Test(f, x, y0 + 1) && Test(f, x + 1, y0 + 1)) Store.PutSeed(x + 1, y0 + 1);
        return;
      }
    }
  }
};

}  // namespace zorven::test_support
