#include "seed_fill.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "match_map.h"
#include "row_matcher.h"

namespace zorven {
namespace {

Picture& FromOf(Direction d, Picture& source, Picture& result) {
  return d == Direction::SourceToResult ? source : result;
}
Picture& ToOf(Direction d, Picture& source, Picture& result) {
  return d == Direction::SourceToResult ? result : source;
}

}  // namespace

// The work of the passes of one run over the two pictures.
//
// A pass decides everything from the state of three rows before it starts (the row of the seed
// and its neighbours above and below): within a pass only the seed's row changes, and each of its
// pixels is tested before it moves. So the pass first finds its run [L, R] and then stores the
// seeds in the very order in which a pixel-by-pixel walk would store them: the start test, the
// right walk from x0 (at each x the seed above before the one below), the walk's stop, then the
// left walk from x0 - 1 down, and its stop. That order decides which slot each seed takes, and
// with it the order of later passes. The tests read the match map instead of the pixels.
class SeedFill::Pass {
 public:
  Pass(SeedFill& fill, Picture& from, Picture& to, std::int32_t depth)
      : fill_(fill),
        width_(from.Width()),
        height_(from.Height()),
        from_(from.MutableBits()),
        to_(to.MutableBits()),
        map_(from_, width_, height_, RowMatcher(fill.RefColor, depth - 1),
             std::move(fill.match_storage_)) {}
  Pass(const Pass&) = delete;
  Pass& operator=(const Pass&) = delete;

  // Short runs move when the passes are done, row by row (and so also when a run stops early):
  // until then no pass reads the pixels, only the match map, and the pictures are written in
  // long stretches rather than one cache line of each per pass. Long runs move at once, while
  // their row is still in the caches. The map's buffers go back to the fill for its next run.
  void Finish() {
    for (std::int32_t y = 0; y < height_; ++y) {
      if (map_.ToMoveFirst(y) > map_.ToMoveLast(y)) continue;
      const std::int32_t first_word = map_.ToMoveFirst(y) >> 6;
      const std::int32_t first = first_word * 64;
      const std::int32_t end = std::min((map_.ToMoveLast(y) / 64 + 1) * 64, width_);
      const std::size_t offset = static_cast<std::size_t>(y) * width_ + first;
      MoveMarkedPixels(map_.ToMove(y) + first_word, from_ + offset, to_ + offset, end - first);
    }
    fill_.match_storage_ = std::move(map_).ReleaseStorage();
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
      map_.MarkToMove(y0, x0, x0);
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
      if (right - left < kLongRun) {
        map_.MarkToMove(y0, left, right);
      } else {
        MoveNow(static_cast<std::size_t>(y0) * width_, left, right);
      }
    }
  }

 private:
  static constexpr std::int32_t kLongRun = 64;

  void MoveNow(std::size_t row_offset, std::int32_t left, std::int32_t right) {
    std::uint32_t* from = from_ + row_offset;
    std::memcpy(to_ + row_offset + left, from + left,
                static_cast<std::size_t>(right - left + 1) * sizeof(std::uint32_t));
    std::fill(from + left, from + right + 1, Picture::kStoredEmpty);
  }

  // x may be -1 (left of the picture): no match there.
  bool Up(std::int32_t x) const { return x >= 0 && MatchMap::Test(up_, x); }
  bool Down(std::int32_t x) const { return x >= 0 && MatchMap::Test(down_, x); }
  void Put(std::int32_t x, std::int32_t y) { fill_.Store.PutSeed(x, y); }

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

  SeedFill& fill_;
  const std::int32_t width_;
  const std::int32_t height_;
  std::uint32_t* const from_;
  std::uint32_t* const to_;
  MatchMap map_;

  const std::uint64_t* up_ = nullptr;
  const std::uint64_t* down_ = nullptr;
  std::int32_t y_up_ = 0;
  std::int32_t y_down_ = 0;
};

void SeedFill::RunSeedFill(Picture& from, Picture& to, Point pick, std::int32_t depth) {
  RequireSameSize(from, to);
  DepthValue = depth;  // and every pass would write the same again
  Store.Reset(from.PixelCount());
  Store.TakenX = pick.X;
  Store.TakenY = pick.Y;
  if (!from.Contains(pick.X, pick.Y)) return;
  RefColor = from.Pixel(pick.X, pick.Y);
  Store.PutSeed(pick.X, pick.Y);
  Pass pass(*this, from, to, depth);
  for (;;) {
    Store.TakeSeed();
    if (!Store.SeedFound) break;
    pass.Run(Store.TakenX, Store.TakenY);
  }
  pass.Finish();
}

void SeedFill::RunSeedFill(Direction direction, Picture& source, Picture& result, Point pick,
                           std::int32_t depth) {
  RunSeedFill(FromOf(direction, source, result), ToOf(direction, source, result), pick, depth);
}

void SeedFill::FillFromSeed(Picture& from, Picture& to, std::int32_t x0, std::int32_t y0,
                            std::int32_t depth) {
  RequireSameSize(from, to);
  DepthValue = depth;
  Pass pass(*this, from, to, depth);
  pass.Run(x0, y0);
  pass.Finish();
}

}  // namespace zorven
