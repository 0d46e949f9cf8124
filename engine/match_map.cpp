/*
 * Makes rows of match bits on demand and scans or edits them a word at a time. The constructor
 * sizes the buffers and leaves the row pointers null; the first lookup of a row runs Make, and
 * later lookups use the pointer it stored. ReleaseMoveMarks comes last, as it gives a buffer away.
 */
#include "match_map.h"

#include <algorithm>
#include <limits>

namespace zorven {

MatchMap::MatchMap(const std::uint32_t* pixels, std::int32_t width, std::int32_t height,
                   const RowMatcher& matcher, Storage storage)
    : pixels_(pixels),
      width_(width),
      words_per_row_(WordsPerRow(width)),
      matcher_(matcher),
      storage_(std::move(storage)) {
  const std::size_t words = words_per_row_ * static_cast<std::size_t>(height);
  // Grown but never shrunk here, so a row holds an earlier run's bits until Make rewrites it.
  if (storage_.bits.size() < words) storage_.bits.resize(words);
  if (storage_.to_move.size() < words) storage_.to_move.resize(words);
  storage_.zeros.assign(words_per_row_, 0);
  storage_.rows.assign(static_cast<std::size_t>(height) + 2, nullptr);
  storage_.rows.front() = storage_.rows.back() = storage_.zeros.data();
  // An empty span has its first above its last, so the first mark sets both ends.
  storage_.to_move_first.assign(static_cast<std::size_t>(height),
                                std::numeric_limits<std::int32_t>::max());
  storage_.to_move_last.assign(static_cast<std::size_t>(height),
                               std::numeric_limits<std::int32_t>::min());
}

std::uint64_t* MatchMap::Make(std::int32_t y) {
  const auto row = static_cast<std::size_t>(y);
  std::uint64_t* words = storage_.bits.data() + row * words_per_row_;
  matcher_.MatchWords(pixels_ + row * static_cast<std::size_t>(width_), width_, words);
  // FirstClearFrom has no bounds check and relies on this zero word to stop.
  words[words_per_row_ - 1] = 0;
  std::fill_n(storage_.to_move.data() + row * words_per_row_, words_per_row_, 0);
  storage_.rows[row + 1] = words;
  return words;
}

std::vector<std::uint64_t> MatchMap::ReleaseMoveMarks() && {
  // A row's marks are cleared when the row is made; a row never made may hold a former run's.
  for (std::size_t y = 0; y < storage_.to_move_first.size(); ++y) {
    if (storage_.to_move_first[y] > storage_.to_move_last[y]) {
      std::fill_n(storage_.to_move.data() + y * words_per_row_, words_per_row_, 0);
    }
  }
  // Cuts off what an earlier, larger picture left beyond this one's rows.
  storage_.to_move.resize(words_per_row_ * storage_.to_move_first.size());
  return std::move(storage_.to_move);
}

std::int32_t MatchMap::FirstClearFrom(const std::uint64_t* row, std::int32_t x) {
  std::int32_t k = x >> 6;
  // For x = 70 this keeps word 1 from bit 6 up, so clear bits 64 to 69 are not reported.
  std::uint64_t clear = ~row[k] & (~std::uint64_t{0} << (x & 63));
  while (clear == 0)
    clear = ~row[++k];
  return k * 64 + __builtin_ctzll(clear);
}

std::int32_t MatchMap::LastClearUpTo(const std::uint64_t* row, std::int32_t x) {
  std::int32_t k = x >> 6;
  const int bit = x & 63;
  std::uint64_t clear = ~row[k] & (bit == 63 ? ~std::uint64_t{0} : (std::uint64_t{2} << bit) - 1);
  while (clear == 0) {
    if (k == 0) return -1;
    clear = ~row[--k];
  }
  return k * 64 + 63 - __builtin_clzll(clear);
}

void MatchMap::SetRange(std::uint64_t* row, std::int32_t lo, std::int32_t hi) {
  // A range of 60 to 70 sets bits 60 to 63 of word 0 and bits 0 to 6 of word 1.
  for (std::int32_t k = lo >> 6; k <= hi >> 6; ++k)
    row[k] |= RangeMask(k, lo, hi);
}

void MatchMap::ClearRange(std::uint64_t* row, std::int32_t lo, std::int32_t hi) {
  for (std::int32_t k = lo >> 6; k <= hi >> 6; ++k)
    row[k] &= ~RangeMask(k, lo, hi);
}

}  // namespace zorven
