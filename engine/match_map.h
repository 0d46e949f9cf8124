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
  // Bits x - 1, x and x + 1 of a row as bits 0, 1 and 2 (x - 1 = -1 reads as clear).
  static unsigned Around(const std::uint64_t* row, std::int32_t x) {
    const std::int32_t first = x - 1;
    if (first < 0) return static_cast<unsigned>(row[0] << 1) & 7;
    const int shift = first & 63;
    const std::uint64_t bits = row[first >> 6] >> shift;
    if (shift <= 61) return static_cast<unsigned>(bits) & 7;  // all three in one word
    return static_cast<unsigned>(bits | (row[(first >> 6) + 1] << (64 - shift))) & 7;
  }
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
