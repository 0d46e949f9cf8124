// Compiled with -mavx2; called only where the CPU has AVX2 (see bmp_codec.cpp). It includes
// nothing but intrinsics, so that no AVX2 copy of a shared inline function leaks out of it.
#include <immintrin.h>

#include "bgr_row.h"

namespace zorven {

std::int32_t EncodeBgrRowAvx2(const std::uint32_t* src, std::int32_t width, std::uint8_t* dst) {
  // Per 128-bit lane: four R, G, B, 0xFF pixels become twelve B, G, R bytes and four zeros.
  const __m256i to_bgr = _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1, 2,
                                          1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
  std::int32_t x = 0;
  for (; x + 16 <= width; x += 16, dst += 48) {
    const __m256i low =
        _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x)), to_bgr);
    const __m256i high = _mm256_shuffle_epi8(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x + 8)), to_bgr);
    // Four runs of twelve bytes joined into three whole stores of sixteen.
    const __m128i a = _mm256_castsi256_si128(low), b = _mm256_extracti128_si256(low, 1);
    const __m128i c = _mm256_castsi256_si128(high), d = _mm256_extracti128_si256(high, 1);
    // Streamed past the caches, as a large copy is: the bytes are not read again soon, and
    // the cache lines need not be fetched before they are overwritten.
    auto* out = reinterpret_cast<__m128i*>(dst);
    _mm_stream_si128(out, _mm_or_si128(a, _mm_slli_si128(b, 12)));
    _mm_stream_si128(out + 1, _mm_or_si128(_mm_srli_si128(b, 4), _mm_slli_si128(c, 8)));
    _mm_stream_si128(out + 2, _mm_or_si128(_mm_srli_si128(c, 8), _mm_slli_si128(d, 4)));
  }
  _mm_sfence();  // streamed stores are ordered before whatever follows
  return x;
}

}  // namespace zorven
