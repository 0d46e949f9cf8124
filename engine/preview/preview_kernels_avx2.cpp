// Compiled with -mavx2; called only where the CPU has AVX2 (see preview_rows.cpp).
#include <immintrin.h>

#include "preview_kernels_impl.h"

namespace zorven::kernels {
namespace {

// Supplies the eight-pixel vector steps from which the loops in preview_kernels_impl.h are built
// for AVX2. A span's keys or mask bits become lanes of all ones or all zeros, and Select uses
// these to pick between two sets of pixels. Loads and stores are unaligned, so a span may start at
// any column.
struct Avx2Lanes {
  static constexpr int kLanes = 8;
  using Lanes = __m256i;

  static Lanes Load(const std::uint32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  }
  static void Store(std::uint32_t* p, Lanes v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
  }
  static Lanes KeysBelow(const std::uint8_t* keys, std::uint32_t limit) {
    const __m256i lanes =
        _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(keys)));
    // The signed compare is correct because both sides lie in 0 to 255 after widening; a limit of
    // 0 selects nothing.
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(static_cast<int>(limit)), lanes);
  }
  static Lanes BitsSet(unsigned bits) {
    const __m256i lane_bits = _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128);
    // Each lane keeps only its own bit, so bits = 5 fills lanes 0 and 2.
    return _mm256_cmpeq_epi32(
        _mm256_and_si256(_mm256_set1_epi32(static_cast<int>(bits)), lane_bits), lane_bits);
  }
  static Lanes Tint(Lanes pixels) {
    const __m256i ones = _mm256_set1_epi32(-1);
    const __m256i average = _mm256_avg_epu8(_mm256_xor_si256(pixels, ones),
                                            _mm256_set1_epi32(static_cast<int>(kTintAverageWith)));
    return _mm256_xor_si256(average, ones);
  }
  static Lanes Select(Lanes moves, Lanes moved, Lanes kept) {
    return _mm256_blendv_epi8(kept, moved, moves);
  }
  static std::uint32_t KeysWithin32(const std::uint8_t* keys, std::uint32_t low,
                                    std::uint32_t high) {
    const __m256i k = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(keys));
    // Clamping leaves a key unchanged only when it is already in range: with low 10 and high 20,
    // key 5 becomes 10 and no longer equals itself. This needs low <= high.
    const __m256i clamped =
        _mm256_min_epu8(_mm256_max_epu8(k, _mm256_set1_epi8(static_cast<char>(low))),
                        _mm256_set1_epi8(static_cast<char>(high)));
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(clamped, k)));
  }
};

}  // namespace

const PreviewKernels& Avx2PreviewKernels() {
  return PreviewKernelsOf<Avx2Lanes>::kTable;
}

}  // namespace zorven::kernels
