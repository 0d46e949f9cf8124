// Compiled with -mavx2; called only where the CPU has AVX2 (see edge_band.cpp).
#include <immintrin.h>

#include "white_words.h"

namespace zorven::cutout_kernels {

void WhiteWordsAvx2(const std::uint32_t* row, std::int32_t count, std::uint32_t white,
                    std::uint64_t* out) {
  const __m256i ref = _mm256_set1_epi32(static_cast<int>(white));
  // The packs work within 128-bit halves; this puts the 32-bit groups of 4 pixels back in order.
  const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
  const auto lanes = [&](const std::uint32_t* p) {
    return _mm256_cmpeq_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), ref);
  };
  const auto bits32 = [&](const std::uint32_t* p) {
    const __m256i low = _mm256_packs_epi32(lanes(p), lanes(p + 8));
    const __m256i high = _mm256_packs_epi32(lanes(p + 16), lanes(p + 24));
    const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_packs_epi16(low, high), order);
    return static_cast<std::uint64_t>(static_cast<unsigned>(_mm256_movemask_epi8(bytes)));
  };
  std::int32_t x = 0;
  for (; x + 64 <= count; x += 64)
    out[x / 64] = bits32(row + x) | bits32(row + x + 32) << 32;
  if (x < count) out[x / 64] = WhiteTail(row + x, count - x, white);
}

}  // namespace zorven::cutout_kernels
