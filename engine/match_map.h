#pragma once

#include <cstdint>
#include <utility>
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
//
// A map lives for one run, while the pixels it reads do; its buffers outlive it in a Storage, so
// that the next run reuses their memory.
class MatchMap {
 public:
  // The buffers of a map, sized by the map that uses them.
  struct Storage {
    std::vector<std::uint64_t> bits;
    std::vector<std::uint64_t> to_move;  // marks of pixels to move; a row is cleared when made
    std::vector<std::uint64_t> zeros;
    // Row y at index y + 1 once made, null before; the rows above and below point at zeros.
    std::vector<std::uint64_t*> rows;
    std::vector<std::int32_t> to_move_first, to_move_last;
  };

  // A map of the pixels (width x height, rows contiguous) that match `matcher`, in `storage`.
  MatchMap(const std::uint32_t* pixels, std::int32_t width, std::int32_t height,
           const RowMatcher& matcher, Storage storage);
  MatchMap(const MatchMap&) = delete;
  MatchMap& operator=(const MatchMap&) = delete;

  // Ends the map's use of its buffers and hands them back for the next one.
  Storage ReleaseStorage() && { return std::move(storage_); }
  // Ends the map's use of its buffers and hands out the marks of the pixels to move: WordsPerRow
  // words for each row of the picture, clear in the rows that have none.
  std::vector<std::uint64_t> ReleaseMoveMarks() &&;

  // Words of a map row, and of a row of marks, for a picture of the given width.
  static std::size_t WordsPerRow(std::int32_t width) {
    return static_cast<std::size_t>(width + 63) / 64 + 1;
  }

  // The words of row y, made on first use; y may be -1 or height (all zero).
  const std::uint64_t* Row(std::int32_t y) {
    const std::uint64_t* row = storage_.rows[static_cast<std::size_t>(y + 1)];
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
  // Bits lo..hi (inclusive) of word k, where the word covers bits 64k..64k+63.
  static std::uint64_t RangeMask(std::int32_t k, std::int32_t lo, std::int32_t hi) {
    const std::int32_t first = lo - 64 * k > 0 ? lo - 64 * k : 0;
    const std::int32_t last = hi - 64 * k < 63 ? hi - 64 * k : 63;
    if (first > last) return 0;
    const std::uint64_t upto = last == 63 ? ~std::uint64_t{0} : (std::uint64_t{2} << last) - 1;
    return upto & (~std::uint64_t{0} << first);
  }
  static void ClearRange(std::uint64_t* row, std::int32_t lo, std::int32_t hi);
  static void SetRange(std::uint64_t* row, std::int32_t lo, std::int32_t hi);

  // Pixels lo..hi of row y are to move (their bits are cleared by the caller). Short runs are
  // moved later, row by row, rather than one cache line of each picture per pass; the map keeps
  // their marks and, per row, the span of them.
  void MarkToMove(std::int32_t y, std::int32_t lo, std::int32_t hi) {
    const auto i = static_cast<std::size_t>(y);
    std::uint64_t* marks = storage_.to_move.data() + i * words_per_row_;
    if (lo == hi) {
      marks[lo >> 6] |= std::uint64_t{1} << (lo & 63);
    } else {
      SetRange(marks, lo, hi);
    }
    if (lo < storage_.to_move_first[i]) storage_.to_move_first[i] = lo;
    if (hi > storage_.to_move_last[i]) storage_.to_move_last[i] = hi;
  }
  // The span of row y's marks; first > last when there are none.
  std::int32_t ToMoveFirst(std::int32_t y) const {
    return storage_.to_move_first[static_cast<std::size_t>(y)];
  }
  std::int32_t ToMoveLast(std::int32_t y) const {
    return storage_.to_move_last[static_cast<std::size_t>(y)];
  }
  const std::uint64_t* ToMove(std::int32_t y) const {
    return storage_.to_move.data() + static_cast<std::size_t>(y) * words_per_row_;
  }
  static void ClearBit(std::uint64_t* row, std::int32_t x) {
    row[x >> 6] &= ~(std::uint64_t{1} << (x & 63));
  }

 private:
  std::uint64_t* Make(std::int32_t y);

  const std::uint32_t* const pixels_;
  const std::int32_t width_;
  const std::size_t words_per_row_;
  const RowMatcher matcher_;
  Storage storage_;
};

}  // namespace zorven
