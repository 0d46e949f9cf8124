#pragma once

#include <cstdint>
#include <vector>

namespace zorven {

// A growable set of slot indices that finds its lowest member and its lowest non-member in a few
// word operations: one bit per slot, plus summary levels of 64-way fan-out that say which words
// below hold a set bit ("occupied" summaries) and which hold a clear bit ("gap" summaries).
class OccupancyBitmap {
 public:
  static constexpr std::int64_t kNone = -1;

  OccupancyBitmap() { RebuildSummaries(); }

  // Number of slots covered (a multiple of 64, at least 64). Slots past it count as clear.
  std::int64_t Size() const { return static_cast<std::int64_t>(leaves_.size()) * 64; }
  // Grows to cover at least `slots` slots; new slots are clear. Never shrinks.
  void Grow(std::int64_t slots);
  // Back to 64 clear slots, releasing the rest of the memory.
  void Clear();

  bool Test(std::int64_t i) const { return (leaves_[i >> 6] >> (i & 63)) & 1; }

  void Set(std::int64_t i) {
    const auto word = static_cast<std::size_t>(i >> 6);
    const std::uint64_t before = leaves_[word];
    const std::uint64_t after = before | std::uint64_t{1} << (i & 63);
    leaves_[word] = after;
    if (word < first_set_hint_) first_set_hint_ = word;
    if (before == 0 || after == kFull) UpdateSummaries(word, before, after);
  }

  void Reset(std::int64_t i) {
    const auto word = static_cast<std::size_t>(i >> 6);
    const std::uint64_t before = leaves_[word];
    const std::uint64_t after = before & ~(std::uint64_t{1} << (i & 63));
    leaves_[word] = after;
    if (word < first_clear_hint_) first_clear_hint_ = word;
    if (before == kFull || after == 0) UpdateSummaries(word, before, after);
  }

  // Lowest set slot, or kNone. (Not const: the searches move the hints.)
  std::int64_t FindFirstSet() {
    const std::uint64_t word = leaves_[first_set_hint_];
    if (word == 0) return FindFirstSetBelowSummaries();
    return static_cast<std::int64_t>(first_set_hint_ * 64) + __builtin_ctzll(word);
  }

  // Lowest clear slot below Size(), or kNone when every covered slot is set.
  std::int64_t FindFirstClear() {
    const std::uint64_t word = leaves_[first_clear_hint_];
    if (word == kFull) return FindFirstClearBelowSummaries();
    return static_cast<std::int64_t>(first_clear_hint_ * 64) + __builtin_ctzll(~word);
  }

 private:
  static constexpr std::uint64_t kFull = ~std::uint64_t{0};
  void RebuildSummaries();
  // Marks a leaf word's change between empty, partly set and full in the summaries.
  void UpdateSummaries(std::size_t word, std::uint64_t before, std::uint64_t after);
  std::int64_t FindFirstSetBelowSummaries();
  std::int64_t FindFirstClearBelowSummaries();

  std::vector<std::uint64_t> leaves_ = std::vector<std::uint64_t>(1, 0);  // never empty
  // Lower bounds of the first word with a set bit and of the first word with a clear bit: most
  // searches end at them without descending the summaries.
  std::size_t first_set_hint_ = 0;
  std::size_t first_clear_hint_ = 0;
  // occupied_[k] has a bit per word of the level below (leaves_ for k = 0): set when that word is
  // not zero. gaps_[k] likewise: set when that word has a clear bit (for k = 0: is not full;
  // above: is not zero). The last level of each is a single word.
  std::vector<std::vector<std::uint64_t>> occupied_;
  std::vector<std::vector<std::uint64_t>> gaps_;
};

}  // namespace zorven
