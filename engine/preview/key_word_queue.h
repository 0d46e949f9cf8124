#pragma once

// The queue of the join-depth flood: words of 64 pixels by the key they settle at next.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zorven {

// For each key from 0 to 254, a set of word numbers, taken out in rising order, so that the words
// worked on one after the other lie one after the other in memory. A set is a bitmap with a
// summary bit for each of its words; the bitmaps of sets emptied are kept for later keys.
class KeyWordQueue {
 public:
  static constexpr int kKeys = 255;

  explicit KeyWordQueue(std::size_t words) : words_(words) {}

  void Add(std::uint8_t key, std::uint32_t word) {
    Set& set = sets_[key];
    if (set.bits.empty()) Allocate(set);
    set.bits[word >> 6] |= std::uint64_t{1} << (word & 63);
    set.summary[word >> 12] |= std::uint64_t{1} << ((word >> 6) & 63);
  }

  // Takes the words of the key's set in rising order and calls visit(word) for each, which may add
  // words to higher keys only. Stops as soon as visit returns false and returns false then.
  template <class Visit>
  bool Drain(std::uint8_t key, Visit&& visit) {
    Set& set = sets_[key];
    if (set.bits.empty()) return true;
    for (std::size_t s = 0; s < set.summary.size(); ++s) {
      while (set.summary[s] != 0) {
        const std::size_t b = s * 64 + static_cast<std::size_t>(__builtin_ctzll(set.summary[s]));
        set.summary[s] &= set.summary[s] - 1;
        std::uint64_t bits = set.bits[b];
        set.bits[b] = 0;
        for (; bits != 0; bits &= bits - 1) {
          if (!visit(static_cast<std::uint32_t>(b * 64 + __builtin_ctzll(bits)))) return false;
        }
      }
    }
    spare_.push_back(std::move(set));
    set = Set{};
    return true;
  }

 private:
  struct Set {
    std::vector<std::uint64_t> bits;     // a bit per word number
    std::vector<std::uint64_t> summary;  // a bit per word of bits: set when it may hold a set bit
  };

  void Allocate(Set& set) {
    if (!spare_.empty()) {
      set = std::move(spare_.back());
      spare_.pop_back();
      return;
    }
    set.bits.assign((words_ + 63) / 64, 0);
    set.summary.assign((set.bits.size() + 63) / 64, 0);
  }

  std::size_t words_;
  std::array<Set, kKeys> sets_;
  std::vector<Set> spare_;  // all clear
};

}  // namespace zorven
