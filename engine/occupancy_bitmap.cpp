#include "occupancy_bitmap.h"

#include <algorithm>
#include <bit>

namespace zorven {
namespace {

void SetBit(std::vector<std::uint64_t>& words, std::size_t i) {
  words[i >> 6] |= std::uint64_t{1} << (i & 63);
}
void ClearBit(std::vector<std::uint64_t>& words, std::size_t i) {
  words[i >> 6] &= ~(std::uint64_t{1} << (i & 63));
}

// Descends a summary hierarchy from its single top word to the index of the first leaf word it
// marks; `levels` holds the summaries from the bottom up.
std::int64_t FirstMarkedWord(const std::vector<std::vector<std::uint64_t>>& levels) {
  std::size_t index = 0;
  for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
    const std::uint64_t word = (*level)[index];
    if (word == 0) return OccupancyBitmap::kNone;
    index = index * 64 + static_cast<std::size_t>(std::countr_zero(word));
  }
  return static_cast<std::int64_t>(index);
}

}  // namespace

void OccupancyBitmap::Grow(std::int64_t slots) {
  if (slots <= Size()) return;
  leaves_.resize(static_cast<std::size_t>((slots + 63) / 64), 0);
  RebuildSummaries();
}

void OccupancyBitmap::Clear() {
  first_set_hint_ = first_clear_hint_ = 0;
  leaves_.assign(1, 0);
  leaves_.shrink_to_fit();
  RebuildSummaries();
}

void OccupancyBitmap::RebuildSummaries() {
  occupied_.clear();
  gaps_.clear();
  std::size_t words = leaves_.size();
  bool first = true;
  do {
    const std::size_t summary_words = (words + 63) / 64;
    std::vector<std::uint64_t> occupied(summary_words, 0), gaps(summary_words, 0);
    for (std::size_t w = 0; w < words; ++w) {
      const std::uint64_t below_occupied = first ? leaves_[w] : occupied_.back()[w];
      const bool below_has_gap = first ? leaves_[w] != kFull : gaps_.back()[w] != 0;
      if (below_occupied != 0) SetBit(occupied, w);
      if (below_has_gap) SetBit(gaps, w);
    }
    occupied_.push_back(std::move(occupied));
    gaps_.push_back(std::move(gaps));
    words = summary_words;
    first = false;
  } while (words > 1);
}

void OccupancyBitmap::UpdateSummaries(std::size_t word, std::uint64_t before, std::uint64_t after) {
  if ((before == 0) != (after == 0)) {
    // The word became occupied or empty: mark or unmark it upwards while a level changes
    // between empty and not empty.
    std::size_t w = word;
    for (auto& level : occupied_) {
      const bool was_empty = level[w >> 6] == 0;
      if (after != 0) {
        SetBit(level, w);
      } else {
        ClearBit(level, w);
      }
      if (was_empty == (level[w >> 6] == 0)) break;
      w >>= 6;
    }
  }
  if ((before == kFull) != (after == kFull)) {
    // The word lost its last gap or gained its first: the same for the gap summaries.
    std::size_t w = word;
    for (auto& level : gaps_) {
      const bool was_empty = level[w >> 6] == 0;
      if (after != kFull) {
        SetBit(level, w);
      } else {
        ClearBit(level, w);
      }
      if (was_empty == (level[w >> 6] == 0)) break;
      w >>= 6;
    }
  }
}

std::int64_t OccupancyBitmap::FindFirstSetBelowSummaries() {
  const std::int64_t word = FirstMarkedWord(occupied_);
  if (word == kNone) return kNone;
  first_set_hint_ = static_cast<std::size_t>(word);
  return word * 64 + std::countr_zero(leaves_[first_set_hint_]);
}

std::int64_t OccupancyBitmap::FindFirstClearBelowSummaries() {
  const std::int64_t word = FirstMarkedWord(gaps_);
  if (word == kNone) return kNone;
  first_clear_hint_ = static_cast<std::size_t>(word);
  return word * 64 + std::countr_one(leaves_[first_clear_hint_]);
}

}  // namespace zorven
