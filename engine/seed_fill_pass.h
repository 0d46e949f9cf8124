#pragma once

// The passes of the scanline seed fill, written once for every use of them: the fill that moves
// pixels and the dry run that only marks the pixels it would move. What a pass does with the run
// of pixels it finds is the Output's business; which seeds it stores, and in which order, is not.
// Included by the fill and the dry run only.

#include <cstdint>
#include <utility>

#include "match_map.h"
#include "seed_store.h"

namespace zorven {

// The work of the passes of one run over the picture the pixels come from.
//
// A pass decides everything from the state of three rows before it starts (the row of the seed
// and its neighbours above and below): within a pass only the seed's row changes, and each of its
// pixels is tested before it moves. So the pass first finds its run [L, R] and then stores the
// seeds in the very order in which a pixel-by-pixel walk would store them: the start test, the
// right walk from x0 (at each x the seed above before the one below), the walk's stop, then the
// left walk from x0 - 1 down, and its stop. That order decides which slot each seed takes, and
// with it the order of later passes. The tests read the match map instead of the pixels, and the
// map forgets each run as it is taken, so the pixels themselves need not change while the run
// goes on.
//
// Output receives each run: `void Take(MatchMap&, std::int32_t y, std::int32_t left,
// std::int32_t right)`, called after the run's bits are cleared from the map.
template <class Output>
class FillPasses {
 public:
  FillPasses(SeedStore& store, const std::uint32_t* from, std::int32_t width, std::int32_t height,
             const RowMatcher& matcher, MatchMap::Storage storage, Output output)
      : store_(store),
        width_(width),
        height_(height),
        map_(from, width, height, matcher, std::move(storage)),
        output_(std::move(output)) {}
  FillPasses(const FillPasses&) = delete;
  FillPasses& operator=(const FillPasses&) = delete;

  MatchMap& Map() { return map_; }
  Output& Out() { return output_; }

  // Takes seeds and runs a pass for each until the store is empty, or until `stopped()` says so;
  // it is asked every few thousand passes. Returns false when it stopped early.
  template <class Stopped>
  bool RunUntilEmpty(Stopped&& stopped) {
    for (std::uint32_t passes = 1;; ++passes) {
      store_.TakeSeed();
      if (!store_.SeedFound) return true;
      Run(store_.TakenX, store_.TakenY);
      if (passes % kPassesBetweenStopChecks == 0 && stopped()) return false;
    }
  }

  // Inlined into the run's loop: most passes are short, and call overhead would be a good part of
  // their cost.
  [[gnu::always_inline]] void Run(std::int32_t x0, std::int32_t y0) {
    if (static_cast<std::uint32_t>(x0) >= static_cast<std::uint32_t>(width_) ||
        static_cast<std::uint32_t>(y0) >= static_cast<std::uint32_t>(height_)) {
      return;
    }
    std::uint64_t* row = map_.MutableRow(y0);
    y_up_ = y0 - 1;
    y_down_ = y0 + 1;

    // The two commonest passes decide everything from three pixels of each row.
    const MatchMap::Around around(x0);
    const unsigned here = around.Of(row);
    if ((here & 3) == 0) {
      // Nothing to move: the seed's pixel has moved since it was stored, or never matched, and
      // its left neighbour does not match. Only the stops of the two walks store seeds: at
      // x0 - 1 for the right walk's stop at x0, at x0 for the left walk's stop at x0 - 1.
      const bool up = (around.Of(map_.Row(y_up_)) & 3) == 3;
      const bool down = (around.Of(map_.Row(y_down_)) & 3) == 3;
      if (up) Put(x0 - 1, y_up_);
      if (down) Put(x0 - 1, y_down_);
      if (up) Put(x0, y_up_);
      if (down) Put(x0, y_down_);
      return;
    }
    if (here == 2) {
      PutLonePixelSeeds(x0, around.Of(map_.Row(y_up_)), around.Of(map_.Row(y_down_)));
      MatchMap::ClearBit(row, x0);
      output_.Take(map_, y0, x0, x0);
      return;
    }

    const bool start_matches = (here & 2) != 0;
    const std::int32_t right = start_matches ? MatchMap::FirstClearFrom(row, x0 + 1) - 1 : x0 - 1;
    const std::int32_t left = (here & 1) != 0 ? MatchMap::LastClearUpTo(row, x0 - 1) + 1 : x0;
    up_ = map_.Row(y_up_);
    down_ = map_.Row(y_down_);
    if (right + 1 - (left - 1) < 64) {
      PutNarrowPassSeeds(x0, left, right, start_matches);
    } else {
      PutWidePassSeeds(x0, left, right, start_matches);
    }
    if (left <= right) {
      MatchMap::ClearRange(row, left, right);
      output_.Take(map_, y0, left, right);
    }
  }

 private:
  static constexpr std::uint32_t kPassesBetweenStopChecks = 4096;

  // x may be -1 (left of the picture): no match there.
  bool Up(std::int32_t x) const { return x >= 0 && MatchMap::Test(up_, x); }
  bool Down(std::int32_t x) const { return x >= 0 && MatchMap::Test(down_, x); }
  void Put(std::int32_t x, std::int32_t y) { store_.PutSeed(x, y); }

  // The seeds of a pass whose run is its seed's pixel alone, the common case of thin shapes: the
  // start test, the right walk's one step and its stop at x0 + 1, the left walk's stop at x0 - 1.
  // `up` and `down` hold the neighbour rows' bits at x0 - 1, x0 and x0 + 1.
  [[gnu::always_inline]] void PutLonePixelSeeds(std::int32_t x0, unsigned up, unsigned down) {
    if (up & 2) Put(x0, y_up_);
    if (down & 2) Put(x0, y_down_);
    if ((up & 6) == 2) Put(x0, y_up_);  // the right end of the run above
    if ((down & 6) == 2) Put(x0, y_down_);
    if ((up & 6) == 6) Put(x0, y_up_);  // the run above goes on past x0 + 1
    if ((down & 6) == 6) Put(x0, y_down_);
    if ((up & 3) == 3) Put(x0, y_up_);  // the run above goes on past x0 - 1
    if ((down & 3) == 3) Put(x0, y_down_);
  }

  // The seeds of a pass whose run is too wide for one word: the same order as the narrow pass,
  // word by word.
  [[gnu::noinline]] void PutWidePassSeeds(std::int32_t x0, std::int32_t left, std::int32_t right,
                                          bool start_matches) {
    if (start_matches) {
      if (Up(x0)) Put(x0, y_up_);
      if (Down(x0)) Put(x0, y_down_);
    }
    PutRightEnds(x0, right);
    if (right + 1 <= width_ - 1) {
      if (Up(right + 1) && Up(right)) Put(right, y_up_);
      if (Down(right + 1) && Down(right)) Put(right, y_down_);
    }
    PutLeftEnds(left, x0 - 1);
    if (left - 1 >= 0) {
      if (Up(left - 1) && Up(left)) Put(left, y_up_);
      if (Down(left - 1) && Down(left)) Put(left, y_down_);
    }
  }

  // Bits base .. base + 63 of a map row; base >= -1, and x = -1 reads as clear.
  static std::uint64_t Window(const std::uint64_t* row, std::int32_t base) {
    if (base < 0) return row[0] << 1;
    const std::int32_t k = base >> 6, shift = base & 63;
    return (row[k] >> shift) | ((row[k + 1] << 1) << (63 - shift));
  }

  // The seeds of a pass whose run and its two neighbours fit in one word, in the order of the
  // walk: start test, right walk, its stop, left walk from the top down, its stop. They are read
  // off a window of each neighbour row starting at left - 1.
  [[gnu::noinline]] void PutNarrowPassSeeds(std::int32_t x0, std::int32_t left, std::int32_t right,
                                            bool start_matches) {
    const std::int32_t base = left - 1;
    const std::uint64_t up = Window(up_, base), down = Window(down_, base);
    const int start = x0 - base;
    if (start_matches) {
      if ((up >> start) & 1) Put(x0, y_up_);
      if ((down >> start) & 1) Put(x0, y_down_);
    }
    const int last = right - base;  // the right walk covers bits start .. last
    if (last >= start) {
      const std::uint64_t walk = ((std::uint64_t{2} << last) - 1) & (~std::uint64_t{0} << start);
      const std::uint64_t up_ends = up & ~(up >> 1) & walk;
      const std::uint64_t down_ends = down & ~(down >> 1) & walk;
      for (std::uint64_t both = up_ends | down_ends; both != 0; both &= both - 1) {
        const int b = __builtin_ctzll(both);
        if ((up_ends >> b) & 1) Put(base + b, y_up_);
        if ((down_ends >> b) & 1) Put(base + b, y_down_);
      }
    }
    if (right + 1 <= width_ - 1) {
      const std::uint64_t stop = std::uint64_t{3} << last;  // bits of right and right + 1
      if ((up & stop) == stop) Put(right, y_up_);
      if ((down & stop) == stop) Put(right, y_down_);
    }
    if (start > 1) {  // the left walk covers bits 1 .. start - 1, from the top down
      const std::uint64_t walk = ((std::uint64_t{1} << start) - 1) & ~std::uint64_t{1};
      const std::uint64_t up_ends = up & ~(up << 1) & walk;
      const std::uint64_t down_ends = down & ~(down << 1) & walk;
      for (std::uint64_t both = up_ends | down_ends; both != 0;) {
        const int b = 63 - __builtin_clzll(both);
        if ((up_ends >> b) & 1) Put(base + b, y_up_);
        if ((down_ends >> b) & 1) Put(base + b, y_down_);
        both &= ~(std::uint64_t{1} << b);
      }
    }
    if (left - 1 >= 0) {
      if ((up & 3) == 3) Put(left, y_up_);
      if ((down & 3) == 3) Put(left, y_down_);
    }
  }

  // Seeds of the right walk over [lo, hi]: at the right end of each run of a neighbour row,
  // where a matching pixel has no matching right neighbour.
  void PutRightEnds(std::int32_t lo, std::int32_t hi) {
    if (lo > hi) return;
    for (std::int32_t k = lo >> 6; k <= hi >> 6; ++k) {
      const std::uint64_t mask = MatchMap::RangeMask(k, lo, hi);
      const std::uint64_t up_ends = up_[k] & ~((up_[k] >> 1) | (up_[k + 1] << 63)) & mask;
      const std::uint64_t down_ends = down_[k] & ~((down_[k] >> 1) | (down_[k + 1] << 63)) & mask;
      for (std::uint64_t both = up_ends | down_ends; both != 0; both &= both - 1) {
        const int b = __builtin_ctzll(both);
        const std::int32_t x = 64 * k + b;
        if ((up_ends >> b) & 1) Put(x, y_up_);
        if ((down_ends >> b) & 1) Put(x, y_down_);
      }
    }
  }

  // Seeds of the left walk over [lo, hi], from hi down: at the left end of each run.
  void PutLeftEnds(std::int32_t lo, std::int32_t hi) {
    if (lo > hi) return;
    for (std::int32_t k = hi >> 6; k >= lo >> 6; --k) {
      const std::uint64_t mask = MatchMap::RangeMask(k, lo, hi);
      const std::uint64_t up_carry = k > 0 ? up_[k - 1] >> 63 : 0;
      const std::uint64_t down_carry = k > 0 ? down_[k - 1] >> 63 : 0;
      const std::uint64_t up_ends = up_[k] & ~((up_[k] << 1) | up_carry) & mask;
      const std::uint64_t down_ends = down_[k] & ~((down_[k] << 1) | down_carry) & mask;
      for (std::uint64_t both = up_ends | down_ends; both != 0;) {
        const int b = 63 - __builtin_clzll(both);
        const std::int32_t x = 64 * k + b;
        if ((up_ends >> b) & 1) Put(x, y_up_);
        if ((down_ends >> b) & 1) Put(x, y_down_);
        both &= ~(std::uint64_t{1} << b);
      }
    }
  }

  SeedStore& store_;
  const std::int32_t width_;
  const std::int32_t height_;
  MatchMap map_;
  Output output_;

  const std::uint64_t* up_ = nullptr;
  const std::uint64_t* down_ = nullptr;
  std::int32_t y_up_ = 0;
  std::int32_t y_down_ = 0;
};

}  // namespace zorven
