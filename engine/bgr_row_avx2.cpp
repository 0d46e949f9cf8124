// Compiled with -mavx2; called only where the CPU has AVX2 (see bmp_codec.cpp). It includes
// nothing but intrinsics, so that no AVX2 copy of a shared inline function leaks out of it.
#include <immintrin.h>

#include "bgr_row.h"

namespace zorven {

std::int32_t EncodeBgrRowAvx2(const std::uint32_t* src, std::int32_t width, std::uint8_t* dst) {
  // Per 128-bit lane: four R, G, B, 0xFF pixels become twelve B, G, R bytes and four zeros.
  const __m256i to_bgr = _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1, 2,
                                          1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
  const std::int64_t row_bytes = std::int64_t{3} * width;
  std::int32_t x = 0;
  // Each 16-byte store writes four bytes past its twelve, which the next store overwrites; the
  // last one must still end inside the row.
  for (; std::int64_t{3} * x + 28 <= row_bytes; x += 8) {
    const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x));
    const __m256i bgr = _mm256_shuffle_epi8(pixels, to_bgr);
    std::uint8_t* out = dst + std::int64_t{3} * x;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(bgr));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 12), _mm256_extracti128_si256(bgr, 1));
  }
  return x;
}

}  // namespace zorven
