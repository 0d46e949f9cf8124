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

  // Number of slots covered (a multiple of 64). Slots past it count as clear.
  std::int64_t Size() const { return static_cast<std::int64_t>(leaves_.size()) * 64; }
  // Grows to cover at least `slots` slots; new slots are clear. Never shrinks.
  void Grow(std::int64_t slots);
  // Back to no slots, releasing the memory.
  void Clear();

  bool Test(std::int64_t i) const { return (leaves_[i >> 6] >> (i & 63)) & 1; }
  void Set(std::int64_t i);
  void Reset(std::int64_t i);

  // Lowest set slot, or kNone.
  std::int64_t FindFirstSet() const;
  // Lowest clear slot below Size(), or kNone when every covered slot is set.
  std::int64_t FindFirstClear() const;

 private:
  static constexpr std::uint64_t kFull = ~std::uint64_t{0};
  void RebuildSummaries();

  std::vector<std::uint64_t> leaves_;
  // occupied_[k] has a bit per word of the level below (leaves_ for k = 0): set when that word is
  // not zero. gaps_[k] likewise: set when that word has a clear bit (for k = 0: is not full;
  // above: is not zero). The last level of each is a single word.
  std::vector<std::vector<std::uint64_t>> occupied_;
  std::vector<std::vector<std::uint64_t>> gaps_;
};

}  // namespace zorven
