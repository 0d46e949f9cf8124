#include "occupancy_bitmap.h"

#include <bit>

namespace zorven {
namespace {

void SetBit(std::vector<std::uint64_t>& words, std::size_t i) { words[i >> 6] |= std::uint64_t{1} << (i & 63); }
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
  leaves_ = {};
  occupied_ = {};
  gaps_ = {};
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

void OccupancyBitmap::Set(std::int64_t i) {
  std::size_t word = static_cast<std::size_t>(i) >> 6;
  const std::uint64_t before = leaves_[word];
  const std::uint64_t after = before | std::uint64_t{1} << (i & 63);
  leaves_[word] = after;
  if (before == 0) {
    // The word became occupied: mark it upwards until a level already had a mark.
    std::size_t w = word;
    for (auto& level : occupied_) {
      const bool was_marked = level[w >> 6] != 0;
      SetBit(level, w);
      if (was_marked) break;
      w >>= 6;
    }
  }
  if (after == kFull) {
    // The word lost its last gap: unmark it upwards while a level is left without any.
    std::size_t w = word;
    for (auto& level : gaps_) {
      ClearBit(level, w);
      if (level[w >> 6] != 0) break;
      w >>= 6;
    }
  }
}

void OccupancyBitmap::Reset(std::int64_t i) {
  std::size_t word = static_cast<std::size_t>(i) >> 6;
  const std::uint64_t before = leaves_[word];
  const std::uint64_t after = before & ~(std::uint64_t{1} << (i & 63));
  leaves_[word] = after;
  if (before == kFull) {
    std::size_t w = word;
    for (auto& level : gaps_) {
      const bool was_marked = level[w >> 6] != 0;
      SetBit(level, w);
      if (was_marked) break;
      w >>= 6;
    }
  }
  if (after == 0 && before != 0) {
    std::size_t w = word;
    for (auto& level : occupied_) {
      ClearBit(level, w);
      if (level[w >> 6] != 0) break;
      w >>= 6;
    }
  }
}

std::int64_t OccupancyBitmap::FindFirstSet() const {
  if (leaves_.empty()) return kNone;
  const std::int64_t word = FirstMarkedWord(occupied_);
  if (word == kNone) return kNone;
  return word * 64 + std::countr_zero(leaves_[static_cast<std::size_t>(word)]);
}

std::int64_t OccupancyBitmap::FindFirstClear() const {
  if (leaves_.empty()) return kNone;
  const std::int64_t word = FirstMarkedWord(gaps_);
  if (word == kNone) return kNone;
  return word * 64 + std::countr_one(leaves_[static_cast<std::size_t>(word)]);
}

}  // namespace zorven
