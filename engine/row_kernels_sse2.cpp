/*
 * Supplies the four-pixel SSE2 vector type that the shared row kernels are built on, and hands out
 * the resulting function table. The kernels call it for whole groups of lanes and finish the
 * remaining pixels with scalar code, so both must agree on what matches. A lane mask of all ones
 * or all zeros drives the matching and moving: it selects what to copy and, ORed into the source,
 * leaves EmptyColor.
 */
#include <emmintrin.h>

#include "row_kernels_impl.h"

namespace zorven::kernels {
namespace {

struct Sse2Vec {
  static constexpr int kLanes = 4;
  static constexpr unsigned kAll = 0xF;

  explicit Sse2Vec(const MatchParams& p)
      : ref(_mm_set1_epi32(static_cast<int>(p.ref))),
        limit(_mm_set1_epi8(static_cast<char>(p.limit))),
        empty(_mm_set1_epi32(-1)) {}

  __m128i MatchLanes(__m128i px) const {
    // One of the two differences saturates to 0, so the OR is the absolute difference per byte.
    const __m128i diff = _mm_or_si128(_mm_subs_epu8(px, ref), _mm_subs_epu8(ref, px));
    const __m128i within = _mm_cmpeq_epi32(_mm_subs_epu8(diff, limit), _mm_setzero_si128());
    // EmptyColor is excluded explicitly, since a reference near 0xFFFFFFFF would otherwise accept
    // it.
    return _mm_andnot_si128(_mm_cmpeq_epi32(px, empty), within);
  }
  unsigned MatchBits(const std::uint32_t* p) const {
    const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(MatchLanes(px))));
  }
  void MoveLanes(std::uint32_t* from, std::uint32_t* to) const {
    auto* f = reinterpret_cast<__m128i*>(from);
    auto* t = reinterpret_cast<__m128i*>(to);
    const __m128i px = _mm_loadu_si128(f);
    const __m128i m = MatchLanes(px);
    const int bits = _mm_movemask_ps(_mm_castsi128_ps(m));
    if (bits == 0) return;
    if (bits == 0xF) {
      _mm_storeu_si128(t, px);
    } else {
      // SSE2 has no blend instruction, so the matching lanes of px and the other lanes of the
      // target are masked and joined.
      _mm_storeu_si128(t,
                       _mm_or_si128(_mm_and_si128(m, px), _mm_andnot_si128(m, _mm_loadu_si128(t))));
    }
    _mm_storeu_si128(f, _mm_or_si128(px, m));  // matching lanes become 0xFFFFFFFF, EmptyColor
  }

  static void MoveMarkedLanes(std::uint32_t* from, std::uint32_t* to, unsigned lanes) {
    auto* f = reinterpret_cast<__m128i*>(from);
    auto* t = reinterpret_cast<__m128i*>(to);
    const __m128i px = _mm_loadu_si128(f);
    const __m128i lane_bits = _mm_setr_epi32(1, 2, 4, 8);
    // A lane becomes all ones when its own bit is in lanes: 6 selects lanes 1 and 2.
    const __m128i m = _mm_cmpeq_epi32(
        _mm_and_si128(_mm_set1_epi32(static_cast<int>(lanes)), lane_bits), lane_bits);
    _mm_storeu_si128(t,
                     _mm_or_si128(_mm_and_si128(m, px), _mm_andnot_si128(m, _mm_loadu_si128(t))));
    _mm_storeu_si128(f, _mm_or_si128(px, m));
  }

  void ExcessBytes(const std::uint32_t* p, std::uint8_t* out) const {
    // The signed pack suffices because lanes hold at most 255. These packs work on a single
    // 128-bit register, so the 16 results are already in pixel order.
    const __m128i a = _mm_packs_epi32(ExcessLanes(p), ExcessLanes(p + 4));
    const __m128i b = _mm_packs_epi32(ExcessLanes(p + 8), ExcessLanes(p + 12));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(a, b));
  }
  // The excess of each lane in its low byte, the other bytes clear.
  __m128i ExcessLanes(const std::uint32_t* p) const {
    const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i diff = _mm_or_si128(_mm_subs_epu8(px, ref), _mm_subs_epu8(ref, px));
    const __m128i largest =
        _mm_max_epu8(_mm_max_epu8(diff, _mm_srli_epi32(diff, 8)), _mm_srli_epi32(diff, 16));
    const __m128i low_byte = _mm_set1_epi32(0xFF);
    // The subtraction stops at 0 within the limit: a largest difference of 30 with limit 20 gives
    // 10, and one of 15 gives 0.
    const __m128i excess = _mm_and_si128(_mm_subs_epu8(largest, limit), low_byte);
    return _mm_or_si128(excess, _mm_and_si128(_mm_cmpeq_epi32(px, empty), low_byte));
  }

  __m128i ref, limit, empty;
};

}  // namespace

const RowKernels& Sse2Kernels() {
  return RowKernelsOf<Sse2Vec>::kTable;
}

}  // namespace zorven::kernels
