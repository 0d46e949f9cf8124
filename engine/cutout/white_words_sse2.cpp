// The version every x86-64 CPU runs: SSE2 is part of the architecture; see white_words_avx2.cpp
// for the one chosen where the CPU has AVX2.
#include "white_words.h"

namespace zorven::cutout_kernels {

void WhiteChanges(const std::uint64_t* words, std::size_t count, const std::uint64_t* before,
                  std::uint64_t* changes, std::uint64_t* before_changes) {
  // A word holds no change from its left neighbour exactly when all its bits are that
  // neighbour's, the last bit of the word before spread over a word by the arithmetic shift;
  // the first word is its own left neighbour.
  std::uint64_t left = count > 0 ? words[0] << 63 : 0;
  for (std::size_t j = 0; j * 64 < count; ++j) {
    std::uint64_t changed = 0, differs = 0;
    for (std::size_t i = 0, k = j * 64; i < 64 && k < count; ++i, ++k) {
      const std::uint64_t word = words[k];
      const std::uint64_t apart = word != before[k];
      const std::uint64_t fill = static_cast<std::uint64_t>(static_cast<std::int64_t>(left) >> 63);
      changed |= (static_cast<std::uint64_t>(word != fill) | apart) << i;
      differs |= apart << i;
      left = word;
    }
    changes[j] = changed;
    before_changes[j] |= differs;
  }
}

void WhiteWordsSse2(const std::uint32_t* row, std::int32_t count, std::uint32_t white,
                    const std::uint64_t* before, std::uint64_t* out, std::uint64_t* changes,
                    std::uint64_t* before_changes) {
  std::int32_t x = 0;
  for (; x + 64 <= count; x += 64) {
    std::uint64_t word = 0;
    for (int i = 0; i < 64; i += 16)
      word |= static_cast<std::uint64_t>(WhiteBits16(row + x + i, white)) << i;
    out[x / 64] = word;
  }
  if (x < count) out[x / 64] = WhiteTail(row + x, count - x, white);
  WhiteChanges(out, (static_cast<std::size_t>(count) + 63) / 64, before, changes, before_changes);
}

}  // namespace zorven::cutout_kernels
