/*
 * Mixes 32-bit pixels by weights out of 256 in 16-bit lanes, and swaps their red and blue
 * channels. Weights for a sum along a row are laid out beforehand, pixel by pixel, while a sum
 * across rows spreads one set of weights over whole vectors. The vector loops make only leading
 * whole groups and return how many pixels they made, so that the caller can finish the rest
 * singly. For sums the scalar function rounds as the loops do, so both parts of a row match.
 */
#include <emmintrin.h>

#include "scaled_rows.h"

namespace zorven::kernels {

std::uint32_t Weigh(const std::uint32_t* px, const Taps& w, bool swap) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    // Half of 256, so that the shift rounds to nearest: weights 64, 128, 64 on 10, 20, 31 give
    // 5184 + 128 = 5312, and 5312 >> 8 is 20. With weights adding up to 256 the sum stays within
    // 65408, so no channel spills into the next.
    std::uint32_t sum = 128;
    for (int j = 0; j < 3; ++j)
      sum += w.weight[j] * ((px[j] >> shift) & 0xFF);
    out |= (sum >> 8) << shift;
  }
  if (!swap) return out;
  return (out & 0xFF00FF00u) | ((out >> 16) & 0xFFu) | ((out & 0xFFu) << 16);
}

namespace {

// Per pixel two 8-lane vectors, one lane a channel: taps 0 and 1, then tap 2 and nothing.
void LayOut(const Taps* taps, std::int32_t count, std::int16_t* lanes) {
  for (std::int32_t i = 0; i < count; ++i, lanes += 16) {
    for (int c = 0; c < 4; ++c) {
      lanes[c] = static_cast<std::int16_t>(taps[i].weight[0]);
      lanes[4 + c] = static_cast<std::int16_t>(taps[i].weight[1]);
      lanes[8 + c] = static_cast<std::int16_t>(taps[i].weight[2]);
      // Cancels the fourth pixel, which is loaded with the other three but must not count.
      lanes[12 + c] = 0;
    }
  }
}

__m128i Lanes(const std::int16_t* lanes) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes));
}

// Two pixels at a time, each from a 4-pixel load of which three are weighed.
std::int32_t WeighAlong(const std::uint32_t* row, std::int32_t row_count, const std::int32_t* first,
                        const std::int16_t* lanes, std::int32_t count, std::uint32_t* out) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i half = _mm_set1_epi16(128);
  std::int32_t i = 0;
  // Checking the second pixel's load covers the first's only if `first` never decreases. With
  // row_count 10, a pair whose second pixel starts at 6 is taken; a start of 7 ends the loop.
  for (; i + 2 <= count && first[i + 1] + 4 <= row_count; i += 2) {
    const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + first[i]));
    const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + first[i + 1]));
    const std::int16_t* wa = lanes + 16 * i;
    const __m128i ta = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pa, zero), Lanes(wa)),
                                     _mm_mullo_epi16(_mm_unpackhi_epi8(pa, zero), Lanes(wa + 8)));
    const __m128i tb = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pb, zero), Lanes(wa + 16)),
                                     _mm_mullo_epi16(_mm_unpackhi_epi8(pb, zero), Lanes(wa + 24)));
    // Each low half holds taps 0 and 2, each high half tap 1; regrouping the halves finishes both
    // pixels with one addition.
    __m128i sum = _mm_add_epi16(_mm_unpacklo_epi64(ta, tb), _mm_unpackhi_epi64(ta, tb));
    // Sums reach 65408, which fits 16 bits only as unsigned, hence the logical shift.
    sum = _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(sum, sum));
  }
  return i;
}

// Swaps the first and third of each four 16-bit lanes: red and blue.
__m128i SwapRedBlue(__m128i v) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 0, 1, 2)),
                             _MM_SHUFFLE(3, 0, 1, 2));
}

// `Rows` of the three weighed: a third row of no weight is not read.
template <int Rows>
std::int32_t WeighRows(const std::uint32_t* const* rows, const Taps& w, std::int32_t count,
                       bool swap, std::uint32_t* out) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i half = _mm_set1_epi16(128);
  __m128i weight[Rows];
  for (int j = 0; j < Rows; ++j)
    weight[j] = _mm_set1_epi16(static_cast<short>(w.weight[j]));
  std::int32_t i = 0;
  for (; i + 4 <= count; i += 4) {
    // Both sums start from the rounding half, so nothing is added before the shift.
    __m128i lo = half, hi = half;
    for (int j = 0; j < Rows; ++j) {
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[j] + i));
      lo = _mm_add_epi16(lo, _mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), weight[j]));
      hi = _mm_add_epi16(hi, _mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), weight[j]));
    }
    lo = _mm_srli_epi16(lo, 8);
    hi = _mm_srli_epi16(hi, 8);
    if (swap) {
      lo = SwapRedBlue(lo);
      hi = SwapRedBlue(hi);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
  }
  return i;
}

std::int32_t WeighAcross(const std::uint32_t* const* rows, const Taps& w, std::int32_t count,
                         bool swap, std::uint32_t* out) {
  return w.weight[2] == 0 ? WeighRows<2>(rows, w, count, swap, out)
                          : WeighRows<3>(rows, w, count, swap, out);
}

std::int32_t SwapRedBlueCopy(const std::uint32_t* from, std::int32_t count, std::uint32_t* to) {
  const __m128i green_alpha = _mm_set1_epi32(static_cast<int>(0xFF00FF00u));
  const __m128i low = _mm_set1_epi32(0xFF);
  std::int32_t i = 0;
  for (; i + 4 <= count; i += 4) {
    // The whole group is loaded before any of it is stored, which lets `to` be `from`.
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    // 0xAABBCCDD gives 0x00DD00BB here, and 0xAADDCCBB once green and alpha are put back.
    const __m128i red_blue = _mm_or_si128(_mm_and_si128(_mm_srli_epi32(p, 16), low),
                                          _mm_slli_epi32(_mm_and_si128(p, low), 16));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i),
                     _mm_or_si128(_mm_and_si128(p, green_alpha), red_blue));
  }
  return i;
}

}  // namespace

const ScaledRowKernels& Sse2ScaledRows() {
  static constexpr ScaledRowKernels kernels{LayOut, WeighAlong, WeighAcross, SwapRedBlueCopy};
  return kernels;
}

}  // namespace zorven::kernels
