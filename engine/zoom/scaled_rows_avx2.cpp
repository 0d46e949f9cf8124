// Compiled with -mavx2; used only where the CPU has AVX2 (see scaled_view.cpp).
#include <immintrin.h>

#include "scaled_rows.h"

namespace zorven::kernels {
namespace {

// Per pair of pixels A, B four 8-lane rows: A's taps 0 and 1, B's taps 0 and 1, A's tap 2 and
// nothing, B's tap 2 and nothing; so that one 256-bit load gives the same weights for both.
void LayOut(const Taps* taps, std::int32_t count, std::int16_t* lanes) {
  for (std::int32_t i = 0; i < count; ++i) {
    std::int16_t* pair = lanes + 32 * (i / 2) + 8 * (i % 2);
    for (int c = 0; c < 4; ++c) {
      pair[c] = static_cast<std::int16_t>(taps[i].weight[0]);
      pair[4 + c] = static_cast<std::int16_t>(taps[i].weight[1]);
      pair[16 + c] = static_cast<std::int16_t>(taps[i].weight[2]);
      pair[20 + c] = 0;
    }
  }
}

__m256i Load(const void* p) {
  return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}

__m128i Load128(const std::uint32_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// Four pixels at a time: two pairs, each pixel from a 4-pixel load of which three are weighed.
std::int32_t WeighAlong(const std::uint32_t* row, std::int32_t row_count, const std::int32_t* first,
                        const std::int16_t* lanes, std::int32_t count, std::uint32_t* out) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i half = _mm256_set1_epi16(128);
  // Dwords 0 (A), 4 (B), 1 (C), 5 (D) of the packed result, in that order.
  const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 0, 4, 1, 5);
  std::int32_t i = 0;
  for (; i + 4 <= count && first[i + 3] + 4 <= row_count; i += 4) {
    __m256i sums[2];
    for (int pair = 0; pair < 2; ++pair) {
      const std::int32_t a = first[i + 2 * pair], b = first[i + 2 * pair + 1];
      const __m256i px =
          _mm256_inserti128_si256(_mm256_castsi128_si256(Load128(row + a)), Load128(row + b), 1);
      const std::int16_t* w = lanes + 16 * (i + 2 * pair);
      const __m256i t =
          _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(px, zero), Load(w)),
                           _mm256_mullo_epi16(_mm256_unpackhi_epi8(px, zero), Load(w + 16)));
      sums[pair] = t;
    }
    // Per 128-bit half: the first pair's pixel and the second pair's, each the sum of its two
    // 64-bit quarters.
    __m256i sum = _mm256_add_epi16(_mm256_unpacklo_epi64(sums[0], sums[1]),
                                   _mm256_unpackhi_epi64(sums[0], sums[1]));
    sum = _mm256_srli_epi16(_mm256_add_epi16(sum, half), 8);
    const __m256i packed = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(sum, sum), order);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm256_castsi256_si128(packed));
  }
  return i;
}

__m256i SwapRedBlue(__m256i v) {
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, _MM_SHUFFLE(3, 0, 1, 2)),
                                _MM_SHUFFLE(3, 0, 1, 2));
}

// `Rows` of the three weighed: a third row of no weight is not read.
template <int Rows>
std::int32_t WeighRows(const std::uint32_t* const* rows, const Taps& w, std::int32_t count,
                       bool swap, std::uint32_t* out) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i half = _mm256_set1_epi16(128);
  __m256i weight[Rows];
  for (int j = 0; j < Rows; ++j)
    weight[j] = _mm256_set1_epi16(static_cast<short>(w.weight[j]));
  std::int32_t i = 0;
  for (; i + 8 <= count; i += 8) {
    __m256i lo = half, hi = half;
    for (int j = 0; j < Rows; ++j) {
      _mm_prefetch(reinterpret_cast<const char*>(rows[j] + i + 512), _MM_HINT_T0);
      const __m256i p = Load(rows[j] + i);
      lo = _mm256_add_epi16(lo, _mm256_mullo_epi16(_mm256_unpacklo_epi8(p, zero), weight[j]));
      hi = _mm256_add_epi16(hi, _mm256_mullo_epi16(_mm256_unpackhi_epi8(p, zero), weight[j]));
    }
    lo = _mm256_srli_epi16(lo, 8);
    hi = _mm256_srli_epi16(hi, 8);
    if (swap) {
      lo = SwapRedBlue(lo);
      hi = SwapRedBlue(hi);
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(lo, hi));
  }
  return i;
}

std::int32_t WeighAcross(const std::uint32_t* const* rows, const Taps& w, std::int32_t count,
                         bool swap, std::uint32_t* out) {
  return w.weight[2] == 0 ? WeighRows<2>(rows, w, count, swap, out)
                          : WeighRows<3>(rows, w, count, swap, out);
}

std::int32_t SwapRedBlueCopy(const std::uint32_t* from, std::int32_t count, std::uint32_t* to) {
  // Within each pixel: bytes 2, 1, 0, 3.
  const __m256i order = _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15, 2, 1,
                                         0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
  std::int32_t i = 0;
  for (; i + 8 <= count; i += 8)
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i),
                        _mm256_shuffle_epi8(Load(from + i), order));
  return i;
}

}  // namespace

const ScaledRowKernels& Avx2ScaledRows() {
  static constexpr ScaledRowKernels kernels{LayOut, WeighAlong, WeighAcross, SwapRedBlueCopy};
  return kernels;
}

}  // namespace zorven::kernels
