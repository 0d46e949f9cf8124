// The version every x86-64 CPU runs: SSE2 is part of the architecture; see white_words_avx2.cpp
// for the one chosen where the CPU has AVX2.
#include "white_words.h"

namespace zorven::cutout_kernels {

void WhiteWordsSse2(const std::uint32_t* row, std::int32_t count, std::uint32_t white,
                    std::uint64_t* out) {
  std::int32_t x = 0;
  for (; x + 64 <= count; x += 64) {
    std::uint64_t word = 0;
    for (int i = 0; i < 64; i += 16)
      word |= static_cast<std::uint64_t>(WhiteBits16(row + x + i, white)) << i;
    out[x / 64] = word;
  }
  if (x < count) out[x / 64] = WhiteTail(row + x, count - x, white);
}

}  // namespace zorven::cutout_kernels
