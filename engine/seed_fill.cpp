#include "seed_fill.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "row_matcher.h"

namespace zorven {
namespace {

void RequireSameSize(const Picture& from, const Picture& to) {
  if (from.Width() != to.Width() || from.Height() != to.Height()) {
    throw std::invalid_argument("the two pictures of a fill must have the same size");
  }
}

Picture& FromOf(Direction d, Picture& source, Picture& result) {
  return d == Direction::SourceToResult ? source : result;
}
Picture& ToOf(Direction d, Picture& source, Picture& result) {
  return d == Direction::SourceToResult ? result : source;
}

bool TestBit(const std::uint64_t* bits, std::int32_t i) { return (bits[i >> 6] >> (i & 63)) & 1; }

// Bits lo..hi (inclusive) of word k, where the word covers bits 64k..64k+63.
std::uint64_t RangeMask(std::int32_t k, std::int32_t lo, std::int32_t hi) {
  const std::int32_t first = std::max(lo - 64 * k, 0);
  const std::int32_t last = std::min(hi - 64 * k, 63);
  if (first > last) return 0;
  const std::uint64_t upto = last == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (last + 1)) - 1;
  return upto & ~((std::uint64_t{1} << first) - 1);
}

}  // namespace

// The work of one pass over the two pictures' rows, set up once per run.
//
// A pass decides everything from the state of three rows before it starts (the row of the seed
// and its neighbours above and below); within a pass only the seed's row changes, and each of its
// pixels is tested before it moves. So the pass first finds its run [L, R] and which pixels of
// the rows above and below match, and then stores the seeds in the very order in which a
// pixel-by-pixel walk would store them: the start test, the right walk from x0 (at each x the
// seed above before the one below), the walk's stop, then the left walk from x0 - 1 down, and its
// stop. That order decides which slot each seed takes, and with it the order of later passes.
class SeedFill::Pass {
 public:
  Pass(SeedFill& fill, Picture& from, Picture& to, std::int32_t depth)
      : fill_(fill),
        depth_(depth),
        matcher_(fill.RefColor, depth - 1),
        width_(from.Width()),
        height_(from.Height()),
        from_(from.MutableBits()),
        to_(to.MutableBits()) {}

  void Run(std::int32_t x0, std::int32_t y0) {
    fill_.DepthValue = depth_;
    if (x0 < 0 || x0 > width_ - 1 || y0 < 0 || y0 > height_ - 1) return;
    const std::size_t offset = static_cast<std::size_t>(y0) * width_;
    std::uint32_t* row = from_ + offset;
    const std::uint32_t* up = y0 > 0 ? row - width_ : nullptr;
    const std::uint32_t* down = y0 < height_ - 1 ? row + width_ : nullptr;

    const bool start_matches = matcher_.Match(row[x0]);
    const std::int32_t right = start_matches ? matcher_.FirstMismatch(row, x0 + 1, width_) - 1
                                             : x0 - 1;
    const std::int32_t left = x0 > 0 ? matcher_.RunStartLeftOf(row, x0 - 1) : x0;

    // Bit i of the neighbour rows' masks stands for x = base + i, over [left - 1, right + 1].
    base_ = left - 1;
    const std::int32_t bit_count = right + 1 - base_ + 1;
    const std::size_t words = static_cast<std::size_t>(bit_count + 63) / 64 + 1;
    up_ = Clear(fill_.up_bits_, words);
    down_ = Clear(fill_.down_bits_, words);
    const std::int32_t lo = std::max(base_, 0);
    const std::int32_t hi = std::min(right + 1, width_ - 1);
    if (up != nullptr) matcher_.MarkMatches(up, lo, hi, base_, up_);
    if (down != nullptr) matcher_.MarkMatches(down, lo, hi, base_, down_);

    y_up_ = y0 - 1;
    y_down_ = y0 + 1;
    if (start_matches) {
      if (Up(x0)) Put(x0, y_up_);
      if (Down(x0)) Put(x0, y_down_);
    }
    PutRightEnds(x0 - base_, right - base_);
    if (right + 1 <= width_ - 1) {
      if (Up(right + 1) && Up(right)) Put(right, y_up_);
      if (Down(right + 1) && Down(right)) Put(right, y_down_);
    }
    PutLeftEnds(left - base_, x0 - 1 - base_);
    if (left - 1 >= 0) {
      if (Up(left - 1) && Up(left)) Put(left, y_up_);
      if (Down(left - 1) && Down(left)) Put(left, y_down_);
    }

    if (left <= right) {
      const std::size_t count = static_cast<std::size_t>(right - left + 1);
      std::memcpy(to_ + offset + left, row + left, count * sizeof(std::uint32_t));
      std::fill(row + left, row + right + 1, Picture::kStoredEmpty);
    }
  }

 private:
  static std::uint64_t* Clear(std::vector<std::uint64_t>& bits, std::size_t words) {
    if (bits.size() < words) bits.resize(words);
    std::fill(bits.begin(), bits.begin() + static_cast<std::ptrdiff_t>(words), 0);
    return bits.data();
  }

  bool Up(std::int32_t x) const { return TestBit(up_, x - base_); }
  bool Down(std::int32_t x) const { return TestBit(down_, x - base_); }
  void Put(std::int32_t x, std::int32_t y) { fill_.Store.PutSeed(x, y); }

  // Seeds of the right walk over bits [lo, hi]: at the right end of each run of the neighbour
  // row, where a matching pixel has no matching right neighbour.
  void PutRightEnds(std::int32_t lo, std::int32_t hi) {
    for (std::int32_t k = lo >> 6; lo <= hi && k <= hi >> 6; ++k) {
      const std::uint64_t mask = RangeMask(k, lo, hi);
      const std::uint64_t up_ends = up_[k] & ~((up_[k] >> 1) | (up_[k + 1] << 63)) & mask;
      const std::uint64_t down_ends = down_[k] & ~((down_[k] >> 1) | (down_[k + 1] << 63)) & mask;
      for (std::uint64_t both = up_ends | down_ends; both != 0; both &= both - 1) {
        const int b = __builtin_ctzll(both);
        const std::int32_t x = base_ + 64 * k + b;
        if ((up_ends >> b) & 1) Put(x, y_up_);
        if ((down_ends >> b) & 1) Put(x, y_down_);
      }
    }
  }

  // Seeds of the left walk over bits [lo, hi], from hi down: at the left end of each run.
  void PutLeftEnds(std::int32_t lo, std::int32_t hi) {
    for (std::int32_t k = hi >> 6; lo <= hi && k >= lo >> 6; --k) {
      const std::uint64_t mask = RangeMask(k, lo, hi);
      const std::uint64_t up_carry = k > 0 ? up_[k - 1] >> 63 : 0;
      const std::uint64_t down_carry = k > 0 ? down_[k - 1] >> 63 : 0;
      const std::uint64_t up_ends = up_[k] & ~((up_[k] << 1) | up_carry) & mask;
      const std::uint64_t down_ends = down_[k] & ~((down_[k] << 1) | down_carry) & mask;
      for (std::uint64_t both = up_ends | down_ends; both != 0;) {
        const int b = 63 - __builtin_clzll(both);
        const std::int32_t x = base_ + 64 * k + b;
        if ((up_ends >> b) & 1) Put(x, y_up_);
        if ((down_ends >> b) & 1) Put(x, y_down_);
        both &= ~(std::uint64_t{1} << b);
      }
    }
  }

  SeedFill& fill_;
  const std::int32_t depth_;
  const RowMatcher matcher_;
  const std::int32_t width_;
  const std::int32_t height_;
  std::uint32_t* const from_;
  std::uint32_t* const to_;

  std::int32_t base_ = 0;
  std::int32_t y_up_ = 0;
  std::int32_t y_down_ = 0;
  std::uint64_t* up_ = nullptr;
  std::uint64_t* down_ = nullptr;
};

void SeedFill::RunSeedFill(Picture& from, Picture& to, Point pick, std::int32_t depth) {
  RequireSameSize(from, to);
  DepthValue = depth;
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
}

void SeedFill::RunSeedFill(Direction direction, Picture& source, Picture& result, Point pick,
                           std::int32_t depth) {
  RunSeedFill(FromOf(direction, source, result), ToOf(direction, source, result), pick, depth);
}

void SeedFill::FillFromSeed(Picture& from, Picture& to, std::int32_t x0, std::int32_t y0,
                            std::int32_t depth) {
  RequireSameSize(from, to);
  Pass(*this, from, to, depth).Run(x0, y0);
}

void SeedFill::FillFromSeed(Direction direction, Picture& source, Picture& result,
                            std::int32_t x0, std::int32_t y0, std::int32_t depth) {
  FillFromSeed(FromOf(direction, source, result), ToOf(direction, source, result), x0, y0, depth);
}

}  // namespace zorven
