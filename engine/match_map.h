#pragma once

#include <cstdint>
#include <vector>

#include "row_matcher.h"

namespace zorven {

// Which pixels of the picture that a fill reads match the fill test: one bit per pixel. A row is
// made from the pixels the first time a pass looks at it; the fill clears the bits of the pixels
// it moves, so the map always agrees with testing the pixels themselves. At 1/32 of the picture's
// size it stays in the caches where the pixels would not, and a word answers for 64 pixels.
//
// Each row has one word more than its pixels need, always zero, so that a word's right
// neighbour can be read at the end of a row; rows above the top and below the bottom read as
// all zero.
class MatchMap {
 public:
  // Starts a run over `pixels` (width x height, rows contiguous). Keeps its storage between runs.
  void Reset(const std::uint32_t* pixels, std::int32_t width, std::int32_t height,
             const RowMatcher& matcher);

  // The words of row y, made on first use; y may be -1 or height (all zero).
  const std::uint64_t* Row(std::int32_t y) {
    const std::uint64_t* row = rows_[static_cast<std::size_t>(y + 1)];
    return row != nullptr ? row : Make(y);
  }
  std::uint64_t* MutableRow(std::int32_t y) { return const_cast<std::uint64_t*>(Row(y)); }

  static bool Test(const std::uint64_t* row, std::int32_t x) {
    return (row[x >> 6] >> (x & 63)) & 1;
  }
  // Reads bits x - 1, x and x + 1 of any row as bits 0, 1 and 2 (x - 1 = -1 reads as clear); the
  // word arithmetic is done once for the three rows of a pass.
  class Around {
   public:
    explicit Around(std::int32_t x)
        : word_(x > 0 ? (x - 1) >> 6 : 0), shift_(x > 0 ? (x - 1) & 63 : 0), left_edge_(x == 0) {}
    unsigned Of(const std::uint64_t* row) const {
      if (left_edge_) return static_cast<unsigned>(row[0] << 1) & 7;
      std::uint64_t bits = row[word_] >> shift_;
      if (shift_ > 61) bits |= row[word_ + 1] << (64 - shift_);  // the three straddle two words
      return static_cast<unsigned>(bits) & 7;
    }

   private:
    std::int32_t word_;
    int shift_;
    bool left_edge_;
  };

  // The first clear bit at or after x (there is one at the row's width at the latest).
  static std::int32_t FirstClearFrom(const std::uint64_t* row, std::int32_t x);
  // The last clear bit at or before x, or -1 when every bit from 0 to x is set.
  static std::int32_t LastClearUpTo(const std::uint64_t* row, std::int32_t x);
  static void ClearRange(std::uint64_t* row, std::int32_t lo, std::int32_t hi);
  static void ClearBit(std::uint64_t* row, std::int32_t x) {
    row[x >> 6] &= ~(std::uint64_t{1} << (x & 63));
  }

 private:
  std::uint64_t* Make(std::int32_t y);

  const std::uint32_t* pixels_ = nullptr;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::size_t words_per_row_ = 0;
  const RowMatcher* matcher_ = nullptr;
  std::vector<std::uint64_t> bits_;
  std::vector<std::uint64_t> zeros_;
  // Row y at index y + 1 once made, null before; the rows above and below point at zeros_.
  std::vector<std::uint64_t*> rows_;
};

}  // namespace zorven
