// Compiled with -mavx2; called only where the CPU has AVX2 (see edge_estimate.cpp).
#include <immintrin.h>

#include <array>
#include <bit>

#include "edge_kernels_impl.h"

namespace zorven::cutout_kernels {
namespace {

// For each set of four pixels kept, the 32-bit parts of the four (column, bytes) pairs that
// move to the front, in order.
constexpr std::array<std::array<std::int32_t, 8>, 16> kKeptPairs = [] {
  std::array<std::array<std::int32_t, 8>, 16> pairs{};
  for (std::size_t kept = 0; kept < pairs.size(); ++kept) {
    std::size_t to = 0;
    for (std::int32_t pair = 0; pair < 4; ++pair) {
      if ((kept >> pair & 1) == 0) continue;
      pairs[kept][2 * to] = 2 * pair;
      pairs[kept][2 * to + 1] = 2 * pair + 1;
      ++to;
    }
  }
  return pairs;
}();

struct Avx2Vec : OneGroupLanes<32> {
  static I MAdd(H a, H b) { return (I)_mm256_madd_epi16((__m256i)a, (__m256i)b); }
  static I Widen(const std::uint8_t* row, Columns x) {
    return (I)_mm256_cvtepu8_epi32(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + x.at[0])));
  }
  static I Permute(I v, I lanes) {
    return (I)_mm256_permutevar8x32_epi32((__m256i)v, (__m256i)lanes);
  }
  // The pairs of each half in column order (unpacking works within 128-bit halves), then each
  // half's kept pairs moved to its front.
  static std::size_t Keep(Columns x, I rgba, std::uint32_t bits, EdgePixel* out) {
    static_assert(sizeof(EdgePixel) == 8);
    const __m256i columns =
        _mm256_add_epi32(_mm256_set1_epi32(x.at[0]), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256i low = _mm256_unpacklo_epi32(columns, (__m256i)rgba);
    const __m256i high = _mm256_unpackhi_epi32(columns, (__m256i)rgba);
    std::size_t count = 0;
    for (const __m256i pairs :
         {_mm256_permute2x128_si256(low, high, 0x20), _mm256_permute2x128_si256(low, high, 0x31)}) {
      const std::uint32_t kept = bits & 15;
      const __m256i order =
          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kKeptPairs[kept].data()));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + count),
                          _mm256_permutevar8x32_epi32(pairs, order));
      count += static_cast<std::size_t>(std::popcount(kept));
      bits >>= 4;
    }
    return count;
  }
  static bool Any(I mask) { return _mm256_testz_si256((__m256i)mask, (__m256i)mask) == 0; }
  static bool All(I mask) { return _mm256_testc_si256((__m256i)mask, _mm256_set1_epi32(-1)) != 0; }
};

}  // namespace

std::size_t EstimateRowAvx2(const EdgeRow& row, EdgePixel* out) {
  return RowEstimate<Avx2Vec>(row).Run(out);
}

}  // namespace zorven::cutout_kernels
