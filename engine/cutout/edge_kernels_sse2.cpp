// The version every x86-64 CPU runs: SSE2 is part of the architecture; see edge_kernels_avx2.cpp
// and edge_kernels_avx512.cpp for the ones chosen where the CPU has AVX2 or AVX-512.
#include <emmintrin.h>

#include <cstring>

#include "edge_kernels_impl.h"

namespace zorven::cutout_kernels {
namespace {

struct Sse2Vec : OneGroupLanes<16> {
  static I MAdd(H a, H b) { return (I)_mm_madd_epi16((__m128i)a, (__m128i)b); }
  static I Widen(const std::uint8_t* row, Columns x) {
    std::int32_t four;
    std::memcpy(&four, row + x.at[0], sizeof four);
    const __m128i zero = _mm_setzero_si128();
    return (I)_mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(four), zero), zero);
  }
  static I Permute(I v, I lanes) {
    I picked;
    for (int i = 0; i < kLanes; ++i)
      picked[i] = v[lanes[i]];
    return picked;
  }
  // Every lane is written, and only the kept ones advance.
  static std::size_t Keep(Columns x, I rgba, std::uint32_t bits, EdgePixel* out) {
    std::size_t count = 0;
    for (int i = 0; i < kLanes; ++i) {
      out[count] = {x.at[0] + i, static_cast<std::uint32_t>(rgba[i])};
      count += bits >> i & 1;
    }
    return count;
  }
  static bool Any(I mask) { return _mm_movemask_epi8((__m128i)mask) != 0; }
  static bool All(I mask) { return _mm_movemask_epi8((__m128i)mask) == 0xFFFF; }
};

}  // namespace

std::size_t EstimateRowSse2(const EdgeRow& row, EdgePixel* out) {
  return RowEstimate<Sse2Vec>(row).Run(out);
}

}  // namespace zorven::cutout_kernels
