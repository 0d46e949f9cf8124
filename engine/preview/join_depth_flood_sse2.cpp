// The word-level flood behind the seed-fill kind of the join-depth map, in SSE2: keys settled in
// rising order, a word of 64 pixels at a time.

#include "level_flood.h"

#include <emmintrin.h>

#include <algorithm>
#include <utility>

#include "byte_bits_sse2.h"
#include "key_word_queue.h"

namespace zorven {
namespace {

// The flood from the pick point in rising key order, in words of 64 pixels.
//
// A pixel's key is settled by the first of its neighbours that settles (keys settle in rising
// order): it is the larger of that neighbour's key and its own distance. So a pixel is "touched"
// once, and its key is known from then on; it settles when the flood reaches that key, and then
// touches its own neighbours. Everything is done for the 64 pixels of a word at once: the
// pixels of a word that settle at the present key, the run of pixels of distance not above the key
// that they reach within the word, the neighbours they touch in the words above and below.
//
// A pixel's byte holds its distance until it is touched, and its key from then on (never less).
// Bytes are laid out in rows of whole words plus one word that is never touched, so that word w of
// the picture starts at byte 64 w. The touched bits have a row of untouchable words above and below
// the picture, so that no neighbour needs a bounds check.
class LevelFlood {
 public:
  LevelFlood(std::int32_t height, std::size_t words_per_row, std::uint8_t* keys)
      : height_(height),
        words_per_row_(words_per_row),
        keys_(keys),
        words_(words_per_row * static_cast<std::size_t>(height)),
        queue_(words_) {
    touched_.reserve(words_ + 2 * words_per_row);
    settled_.reserve(words_);
    pending_.reserve(words_);
  }

  // Fills the flood's state. False when `stop` was requested first.
  bool Prepare(BuildStop& stop) {
    if (!GrowTo(touched_, touched_.capacity(), ~std::uint64_t{0}, stop) ||
        !GrowTo(settled_, words_, std::uint64_t{0}, stop) ||
        !GrowTo(pending_, words_, kNone, stop)) {
      return false;
    }
    for (std::int32_t y = 0; y < height_; ++y) {
      std::fill_n(&touched_[Slot(Word(y, 0))], words_per_row_ - 1,
                  0);  // the last stays untouchable
    }
    return true;
  }

  bool Run(Point pick, BuildStop& stop) {
    SetLevel(0);
    Touch(Slot(Word(pick.Y, pick.X >> 6)), std::uint64_t{1} << (pick.X & 63));
    std::size_t visits = 0;
    const auto settle = [&](std::uint32_t word) {
      Settle(word);
      while (!stack_.empty()) {
        const std::uint32_t next = stack_.back();
        stack_.pop_back();
        Settle(next);
      }
      return ++visits % kVisitsBetweenStopChecks != 0 || !stop.Requested();
    };
    for (int key = 0; key < KeyWordQueue::kKeys; ++key) {
      SetLevel(static_cast<std::uint8_t>(key));
      while (!stack_.empty()) {
        const std::uint32_t word = stack_.back();
        stack_.pop_back();
        if (!settle(word)) return false;
      }
      if (!queue_.Drain(level_, settle)) return false;
    }
    return true;
  }

  // The pixels whose keys are below 255, in rows of words_per_row words. The bytes of pixels never
  // touched become 255. Empty when `stop` was requested first.
  std::optional<std::vector<std::uint64_t>> Finish(BuildStop& stop) && {
    for (std::uint32_t word = 0; word < words_; ++word) {
      if (word % kWordsBetweenStopChecks == 0 && stop.Requested()) return std::nullopt;
      const std::uint64_t untouched = ~touched_[Slot(word)];
      if (untouched == 0) continue;
      for (int chunk = 0; chunk < 4; ++chunk) {
        const auto part = static_cast<std::uint32_t>(untouched >> (16 * chunk)) & 0xFFFF;
        if (part == 0) continue;
        auto* out = reinterpret_cast<__m128i*>(keys_ + std::size_t{64} * word) + chunk;
        _mm_store_si128(out, _mm_or_si128(*out, byte_bits::Expand(part)));
      }
    }
    return std::move(settled_);
  }

 private:
  static constexpr std::uint8_t kNone = 255;
  // Fresh memory is slow to touch the first time (milliseconds a megabyte on the machines we run
  // on), so the state is filled a slice at a time with a look at the stop request in between.
  static constexpr std::size_t kBytesBetweenStopChecks = std::size_t{64} << 10;

  // Grows `v`, whose capacity is at least `size`, to `size` elements of `value`.
  template <class T>
  static bool GrowTo(std::vector<T>& v, std::size_t size, T value, BuildStop& stop) {
    constexpr std::size_t kSlice = kBytesBetweenStopChecks / sizeof(T);
    while (v.size() < size) {
      if (stop.Requested()) return false;
      v.insert(v.end(), std::min(kSlice, size - v.size()), value);
    }
    return true;
  }
  static constexpr std::size_t kVisitsBetweenStopChecks = 4096;
  static constexpr std::uint32_t kWordsBetweenStopChecks = 4096;

  std::uint32_t Word(std::int32_t y, std::int32_t k) const {
    return static_cast<std::uint32_t>(static_cast<std::size_t>(y) * words_per_row_ + k);
  }
  // Where a word's touched bits are kept: past the row above the picture. Neighbours of a word
  // are its slot plus or minus 1 and plus or minus words_per_row_.
  std::size_t Slot(std::uint32_t word) const { return word + words_per_row_; }

  void SetLevel(std::uint8_t level) {
    level_ = level;
    level_bytes_ = _mm_set1_epi8(static_cast<char>(level));
  }

  // Settles the pixels of the word whose key is the present level, with the pixels they reach
  // within the word through distances not above it, and touches their neighbours.
  void Settle(std::uint32_t word) {
    std::uint8_t* keys = keys_ + std::size_t{64} * word;
    const std::size_t slot = Slot(word);
    std::uint64_t& touched = touched_[slot];
    // The pixels that settle now, and the lowest key of those left for later, in one pass; the
    // neighbours touched below may lower the word's next key further.
    const auto [now, next] =
        byte_bits::EqualAndLeast(keys, level_bytes_, touched & ~settled_[word]);
    pending_[word] = next;
    if (next != kNone) queue_.Add(next, word);
    if (now != 0) {
      std::uint64_t settling = now;
      // Most neighbours within the word were touched before; only untouched ones can lead on.
      if ((~touched & ((now << 1) | (now >> 1))) != 0) {
        const std::uint64_t open = byte_bits::AtMost(keys, level_bytes_) & ~touched;
        const std::uint64_t seeds = open & ((now << 1) | (now >> 1));
        if (seeds != 0) {
          const std::uint64_t run = Runs(open, seeds);
          touched |= run;
          SetKeys(word, run);
          settling |= run;
        }
      }
      settled_[word] |= settling;
      Touch(slot, ((settling << 1) | (settling >> 1)) & ~touched);
      if (settling >> 63) Touch(slot + 1, 1);
      if (settling & 1) Touch(slot - 1, std::uint64_t{1} << 63);
      Touch(slot - words_per_row_, settling);
      Touch(slot + words_per_row_, settling);
    }
  }

  // The bits of `open` in the runs (within the word) that hold a seed; seeds lie within `open`.
  static std::uint64_t Runs(std::uint64_t open, std::uint64_t seeds) {
    // Upward by the carry: adding a seed's bit to `open` carries through the set bits above it,
    // clearing them up to the end of its run, so the bits that change are the run from the seed
    // up (and the bit just past it, outside `open`). A seed reached by the carry of a lower seed
    // of the same run does not change; `| seeds` keeps it.
    const std::uint64_t up = (((open + seeds) ^ open) | seeds) & open;
    // Downward, which no carry does, by doubling steps: after the step of `shift`, `down` holds
    // the bits up to 2 * shift - 1 below a seed through open bits, and `through` the bits that are
    // open with the 2 * shift - 1 above them, so six steps cover the word.
    std::uint64_t down = seeds, through = open;
    for (int shift = 1; shift < 64; shift *= 2) {
      down |= through & (down >> shift);
      through &= through >> shift;
    }
    return up | down;
  }

  // Touches the pixels of `bits` in the word that no neighbour touched before: their key is the
  // larger of the level and their distance. Those whose key is the level settle now.
  // Mostly every pixel of `bits` was touched before: that is decided inline.
  [[gnu::always_inline]] void Touch(std::size_t slot, std::uint64_t bits) {
    const std::uint64_t fresh = bits & ~touched_[slot];
    if (fresh != 0) TouchFresh(slot, fresh);
  }

  [[gnu::noinline]] void TouchFresh(std::size_t slot, std::uint64_t fresh) {
    touched_[slot] |= fresh;
    const auto word = static_cast<std::uint32_t>(slot - words_per_row_);
    const std::uint8_t lowest = SetKeys(word, fresh);
    if (lowest == level_) {
      if (pending_[word] != level_) {
        pending_[word] = level_;
        stack_.push_back(word);
      }
      return;
    }
    if (lowest < pending_[word]) {
      pending_[word] = lowest;
      queue_.Add(lowest, word);
    }
  }

  // Keys of the untouched pixels of `bits`, whose bytes hold their distance: the larger of the
  // level and the distance. Returns the lowest of them.
  std::uint8_t SetKeys(std::uint32_t word, std::uint64_t bits) {
    auto* keys = reinterpret_cast<__m128i*>(keys_ + std::size_t{64} * word);
    __m128i lowest = _mm_set1_epi8(-1);
    for (int chunk = 0; chunk < 4; ++chunk) {
      const auto part = static_cast<std::uint32_t>(bits >> (16 * chunk)) & 0xFFFF;
      if (part == 0) continue;
      const __m128i mask = byte_bits::Expand(part);
      // The other bytes take the larger of themselves and 0: they stay.
      const __m128i key = _mm_max_epu8(keys[chunk], _mm_and_si128(mask, level_bytes_));
      keys[chunk] = key;
      lowest = _mm_min_epu8(lowest, _mm_or_si128(key, _mm_andnot_si128(mask, _mm_set1_epi8(-1))));
    }
    return byte_bits::Least(lowest);
  }

  const std::int32_t height_;
  const std::size_t words_per_row_;
  std::uint8_t* const keys_;
  const std::size_t words_;
  std::vector<std::uint64_t> touched_;  // with a row of untouchable words above and below
  std::vector<std::uint64_t> settled_;
  std::vector<std::uint8_t> pending_;  // per word: the lowest key of its touched, unsettled pixels
  KeyWordQueue queue_;
  std::vector<std::uint32_t> stack_;  // words with pixels to settle at the present level
  std::uint8_t level_ = 0;
  __m128i level_bytes_ = _mm_setzero_si128();
};

}  // namespace

std::optional<std::vector<std::uint64_t>> FloodKeysInRisingOrder(std::int32_t height,
                                                                 std::size_t words_per_row,
                                                                 std::uint8_t* keys, Point pick,
                                                                 BuildStop& stop) {
  LevelFlood flood(height, words_per_row, keys);
  if (!flood.Prepare(stop) || !flood.Run(pick, stop)) return std::nullopt;
  return std::move(flood).Finish(stop);
}

}  // namespace zorven
