// The version every x86-64 CPU runs: SSE2 is part of the architecture; see white_words_avx2.cpp
// for the one chosen where the CPU has AVX2.
#include <algorithm>

#include "white_words.h"

namespace zorven::cutout_kernels {

void MarkWhiteChanges(const std::uint64_t* words, std::size_t first, std::size_t end,
                      const std::uint64_t* before, std::uint64_t* changes,
                      std::uint64_t* before_changes) {
  for (std::size_t k = first; k < end; ++k) {
    // A word holds no change from its left neighbour exactly when all its bits are that
    // neighbour's, the last bit of the word before spread over a word by the arithmetic shift;
    // the first word is its own left neighbour.
    const std::uint64_t left = k > 0 ? words[k - 1] : words[0] << 63;
    const auto fill = static_cast<std::uint64_t>(static_cast<std::int64_t>(left) >> 63);
    const std::uint64_t apart = words[k] != before[k];
    changes[k / 64] |= (static_cast<std::uint64_t>(words[k] != fill) | apart) << (k % 64);
    before_changes[k / 64] |= apart << (k % 64);
  }
}

void WhiteChanges(const std::uint64_t* words, std::size_t count, const std::uint64_t* before,
                  std::uint64_t* changes, std::uint64_t* before_changes) {
  std::fill(changes, changes + (count + 63) / 64, 0);
  MarkWhiteChanges(words, 0, count, before, changes, before_changes);
}

void WhiteWordsSse2(const std::uint32_t* row, std::int32_t count, std::uint32_t white,
                    const std::uint64_t* before, std::uint64_t* out, std::uint64_t* changes,
                    std::uint64_t* before_changes, RowAhead& ahead) {
  std::int32_t x = 0;
  for (; x + 64 <= count; x += 64) {
    ahead.Ask(RowAhead::kLinesAWord);
    std::uint64_t word = 0;
    for (int i = 0; i < 64; i += 16)
      word |= static_cast<std::uint64_t>(WhiteBits16(row + x + i, white)) << i;
    out[x / 64] = word;
  }
  if (x < count) out[x / 64] = WhiteTail(row + x, count - x, white);
  WhiteChanges(out, (static_cast<std::size_t>(count) + 63) / 64, before, changes, before_changes);
}

}  // namespace zorven::cutout_kernels
