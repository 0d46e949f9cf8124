// The reduced copies' 2 x 2 average in SSE2, which every CPU we run on has.

#include <emmintrin.h>

#include "reduced_copies_kernels.h"

namespace zorven::kernels {

std::int32_t AverageBlocksSse2(const std::uint32_t* upper, const std::uint32_t* lower,
                               std::int32_t pairs, std::uint32_t* out) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i two = _mm_set1_epi16(2);
  std::int32_t i = 0;
  for (; i + 4 <= pairs; i += 4) {
    const auto* u = reinterpret_cast<const __m128i*>(upper + 2 * i);
    const auto* l = reinterpret_cast<const __m128i*>(lower + 2 * i);
    const __m128i u0 = _mm_loadu_si128(u), u1 = _mm_loadu_si128(u + 1);
    const __m128i l0 = _mm_loadu_si128(l), l1 = _mm_loadu_si128(l + 1);
    // Column sums of the two rows, four 16-bit channels a pixel: pixels 0 1, 2 3, 4 5, 6 7.
    const __m128i s01 = _mm_add_epi16(_mm_unpacklo_epi8(u0, zero), _mm_unpacklo_epi8(l0, zero));
    const __m128i s23 = _mm_add_epi16(_mm_unpackhi_epi8(u0, zero), _mm_unpackhi_epi8(l0, zero));
    const __m128i s45 = _mm_add_epi16(_mm_unpacklo_epi8(u1, zero), _mm_unpacklo_epi8(l1, zero));
    const __m128i s67 = _mm_add_epi16(_mm_unpackhi_epi8(u1, zero), _mm_unpackhi_epi8(l1, zero));
    // Even columns plus odd columns: blocks 0 and 1, then 2 and 3.
    __m128i b01 = _mm_add_epi16(_mm_unpacklo_epi64(s01, s23), _mm_unpackhi_epi64(s01, s23));
    __m128i b23 = _mm_add_epi16(_mm_unpacklo_epi64(s45, s67), _mm_unpackhi_epi64(s45, s67));
    b01 = _mm_srli_epi16(_mm_add_epi16(b01, two), 2);
    b23 = _mm_srli_epi16(_mm_add_epi16(b23, two), 2);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(b01, b23));
  }
  return i;
}

}  // namespace zorven::kernels
