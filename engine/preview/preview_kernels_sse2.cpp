// The preview kernels in SSE2, which every CPU we run on has.

#include <emmintrin.h>

#include <cstring>

#include "preview_kernels_impl.h"

namespace zorven::kernels {
namespace {

// Does the same work as the AVX2 lanes with four pixels at a time, using SSE2 instructions alone.
// The shared loops turn keys or mask bits into whole-lane masks, tint or load the pixels, and
// merge the two through Select. The table built from them has the same signatures, so callers need
// not know which set they got.
struct Sse2Lanes {
  static constexpr int kLanes = 4;
  using Lanes = __m128i;

  static Lanes Load(const std::uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  }
  static void Store(std::uint32_t* p, Lanes v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
  }
  static Lanes KeysBelow(const std::uint8_t* keys, std::uint32_t limit) {
    std::int32_t four;
    // Copies exactly four key bytes, so nothing past the group is read and the keys need no
    // alignment.
    std::memcpy(&four, keys, sizeof four);
    const __m128i zero = _mm_setzero_si128();
    const __m128i lanes =
        _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(four), zero), zero);
    return _mm_cmplt_epi32(lanes, _mm_set1_epi32(static_cast<int>(limit)));
  }
  static Lanes BitsSet(unsigned bits) {
    const __m128i lane_bits = _mm_setr_epi32(1, 2, 4, 8);
    return _mm_cmpeq_epi32(_mm_and_si128(_mm_set1_epi32(static_cast<int>(bits)), lane_bits),
                           lane_bits);
  }
  static Lanes Tint(Lanes pixels) {
    const __m128i ones = _mm_set1_epi32(-1);
    // For a channel of 100 the complement is 155. Green averages with 255 to 205, giving 50; red
    // and blue average with 0 to 78, giving 177. The top byte survives only because it is 0xFF.
    const __m128i average = _mm_avg_epu8(_mm_xor_si128(pixels, ones),
                                         _mm_set1_epi32(static_cast<int>(kTintAverageWith)));
    return _mm_xor_si128(average, ones);
  }
  static Lanes Select(Lanes moves, Lanes moved, Lanes kept) {
    // The masks must be all ones or all zeros in a lane, or bits of both pixels would mix.
    return _mm_or_si128(_mm_and_si128(moves, moved), _mm_andnot_si128(moves, kept));
  }
  static std::uint32_t KeysWithin32(const std::uint8_t* keys, std::uint32_t low,
                                    std::uint32_t high) {
    const __m128i lo = _mm_set1_epi8(static_cast<char>(low));
    const __m128i hi = _mm_set1_epi8(static_cast<char>(high));
    std::uint32_t bits = 0;
    for (int half = 0; half < 2; ++half) {
      const __m128i k = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keys) + half);
      const __m128i within = _mm_cmpeq_epi8(_mm_min_epu8(_mm_max_epu8(k, lo), hi), k);
      // The second half's 16 bits go above the first's, so key 20 of the block lands in bit 20.
      bits |= static_cast<std::uint32_t>(_mm_movemask_epi8(within)) << (16 * half);
    }
    return bits;
  }
};

}  // namespace

const PreviewKernels& Sse2PreviewKernels() {
  return PreviewKernelsOf<Sse2Lanes>::kTable;
}

}  // namespace zorven::kernels
