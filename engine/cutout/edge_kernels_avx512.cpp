// Compiled with AVX-512 (F, BW, DQ, VL); called only where the CPU has it (see
// edge_estimate.cpp). A vector holds two groups of eight pixels, each from its own column, so
// that a row's groups take half as many passes of the estimate as with AVX2: the band across an
// upright border is some six pixels wide, too narrow to fill sixteen consecutive lanes.
#include <immintrin.h>

#include <bit>
#include <cstring>

#include "edge_kernels_impl.h"

namespace zorven::cutout_kernels {
namespace {

// The unmasked forms of most AVX-512 intrinsics leave lanes undefined in a way that GCC 12 warns
// of wherever they are inlined; the forms that zero the lanes not in a mask, with every lane in
// it, do not.
struct Avx512Vec : LaneTypes<64, 2> {
  typedef std::int32_t Half __attribute__((vector_size(32)));
  static constexpr __mmask16 kEvery32BitLane = 0xFFFF;
  static constexpr __mmask8 kEvery64BitLane = 0xFF;

  static I MAdd(H a, H b) { return (I)_mm512_madd_epi16((__m512i)a, (__m512i)b); }
  template <class T>
  static I Load(const T* row, Columns x) {
    Half low, high;
    std::memcpy(&low, row + x.at[0], sizeof low);
    std::memcpy(&high, row + x.at[1], sizeof high);
    return __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  }
  template <class T>
  static void Store(T* row, Columns x, I v) {
    const Half low = __builtin_shufflevector(v, v, 0, 1, 2, 3, 4, 5, 6, 7);
    const Half high = __builtin_shufflevector(v, v, 8, 9, 10, 11, 12, 13, 14, 15);
    std::memcpy(row + x.at[0], &low, sizeof low);
    std::memcpy(row + x.at[1], &high, sizeof high);
  }
  static I Widen(const std::uint8_t* row, Columns x) {
    const auto eight = [&](int group) {
      return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + x.at[group]));
    };
    return (I)_mm512_maskz_cvtepu8_epi32(kEvery32BitLane, _mm_unpacklo_epi64(eight(0), eight(1)));
  }
  static I Permute(I v, I lanes) {
    const I group_start = {0, 0, 0, 0, 0, 0, 0, 0, 8, 8, 8, 8, 8, 8, 8, 8};
    return (I)_mm512_maskz_permutexvar_epi32(kEvery32BitLane, (__m512i)(lanes + group_start),
                                             (__m512i)v);
  }
  // Each group's (column, bytes) pairs, its kept ones moved to the front.
  static std::size_t Keep(Columns x, I rgba, std::uint32_t bits, EdgePixel* out) {
    static_assert(sizeof(EdgePixel) == 8);
    const __m256i iota = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const Half bytes[2] = {__builtin_shufflevector(rgba, rgba, 0, 1, 2, 3, 4, 5, 6, 7),
                           __builtin_shufflevector(rgba, rgba, 8, 9, 10, 11, 12, 13, 14, 15)};
    const auto wide = [](__m256i lanes) {
      return _mm512_maskz_cvtepu32_epi64(kEvery64BitLane, lanes);
    };
    std::size_t count = 0;
    for (int group = 0; group < kGroups; ++group) {
      const __m256i columns = _mm256_add_epi32(_mm256_set1_epi32(x.at[group]), iota);
      const __m512i pairs = _mm512_or_si512(
          wide(columns), _mm512_maskz_slli_epi64(kEvery64BitLane, wide((__m256i)bytes[group]), 32));
      const auto kept = static_cast<__mmask8>(bits >> group * kGroupLanes);
      _mm512_storeu_si512(out + count, _mm512_maskz_compress_epi64(kept, pairs));
      count += static_cast<std::size_t>(std::popcount(static_cast<unsigned>(kept)));
    }
    return count;
  }
  static bool Any(I mask) { return _mm512_test_epi32_mask((__m512i)mask, (__m512i)mask) != 0; }
  static bool All(I mask) { return !Any(~mask); }
};

}  // namespace

std::size_t EstimateRowAvx512(const EdgeRow& row, EdgePixel* out) {
  return RowEstimate<Avx512Vec>(row).Run(out);
}

}  // namespace zorven::cutout_kernels
