// Compiled with -mavx2; called only where the CPU has AVX2 (see edge_estimate.cpp).
#include <immintrin.h>

#include "edge_kernels_impl.h"

namespace zorven::cutout_kernels {
namespace {

struct Avx2Vec : LaneTypes<32> {
  static I MAdd(H a, H b) { return (I)_mm256_madd_epi16((__m256i)a, (__m256i)b); }
  static I Widen(const std::uint8_t* bytes) {
    return (I)_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes)));
  }
  static I Permute(I v, I lanes) {
    return (I)_mm256_permutevar8x32_epi32((__m256i)v, (__m256i)lanes);
  }
  static bool Any(I mask) { return _mm256_testz_si256((__m256i)mask, (__m256i)mask) == 0; }
};

}  // namespace

std::size_t EstimateRowAvx2(const EdgeRow& row, EdgePixel* out) {
  return RowEstimate<Avx2Vec>(row).Run(out);
}

}  // namespace zorven::cutout_kernels
