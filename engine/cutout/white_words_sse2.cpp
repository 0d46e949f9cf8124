// The version every x86-64 CPU runs: SSE2 is part of the architecture; see white_words_avx2.cpp
// for the one chosen where the CPU has AVX2.
#include <emmintrin.h>

#include "white_words.h"

namespace zorven::cutout_kernels {

void WhiteWordsSse2(const std::uint32_t* row, std::int32_t count, std::uint32_t white,
                    std::uint64_t* out) {
  const __m128i ref = _mm_set1_epi32(static_cast<int>(white));
  const auto lanes = [&](const std::uint32_t* p) {
    return _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), ref);
  };
  std::int32_t x = 0;
  for (; x + 64 <= count; x += 64) {
    std::uint64_t word = 0;
    for (int i = 0; i < 64; i += 16) {
      const std::uint32_t* p = row + x + i;
      // Packing keeps the order: 16 lanes of -1 or 0 become 16 bytes, one movemask.
      const __m128i low = _mm_packs_epi32(lanes(p), lanes(p + 4));
      const __m128i high = _mm_packs_epi32(lanes(p + 8), lanes(p + 12));
      word |= static_cast<std::uint64_t>(
                  static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(low, high))))
              << i;
    }
    out[x / 64] = word;
  }
  if (x < count) out[x / 64] = WhiteTail(row + x, count - x, white);
}

}  // namespace zorven::cutout_kernels
