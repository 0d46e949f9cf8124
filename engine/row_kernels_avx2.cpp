// Compiled with -mavx2; called only where the CPU has AVX2 (see row_matcher.cpp).
#include <immintrin.h>

#include "row_kernels_impl.h"

namespace zorven::kernels {
namespace {

// Eight pixels at a time for RowKernelsOf, which handles the leftover pixels one by one. Loads and
// stores are unaligned, so rows may start at any pixel.
struct Avx2Vec {
  static constexpr int kLanes = 8;
  static constexpr unsigned kAll = 0xFF;

  explicit Avx2Vec(const MatchParams& p)
      : ref(_mm256_set1_epi32(static_cast<int>(p.ref))),
        limit(_mm256_set1_epi8(static_cast<char>(p.limit))),
        empty(_mm256_set1_epi32(-1)) {}

  // Saturating subtraction both ways leaves the absolute difference in each byte: 100 against 110
  // gives 0 and 10, together 10. Subtracting the limit leaves zero where a byte is within it, and
  // the 32-bit compare demands that of all four bytes. EmptyColor is masked out because it could
  // pass by value: against 0xFFF0F0F0 it differs by only 15.
  __m256i MatchLanes(__m256i px) const {
    const __m256i diff = _mm256_or_si256(_mm256_subs_epu8(px, ref), _mm256_subs_epu8(ref, px));
    const __m256i within =
        _mm256_cmpeq_epi32(_mm256_subs_epu8(diff, limit), _mm256_setzero_si256());
    return _mm256_andnot_si256(_mm256_cmpeq_epi32(px, empty), within);
  }
  unsigned MatchBits(const std::uint32_t* p) const {
    const __m256i px = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    return static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(MatchLanes(px))));
  }
  void MoveLanes(std::uint32_t* from, std::uint32_t* to) const {
    auto* f = reinterpret_cast<__m256i*>(from);
    auto* t = reinterpret_cast<__m256i*>(to);
    const __m256i px = _mm256_loadu_si256(f);
    const __m256i m = MatchLanes(px);
    const int bits = _mm256_movemask_ps(_mm256_castsi256_ps(m));
    // Without a match neither row is written. Otherwise the stores cover all eight lanes, putting
    // back unchanged values where nothing matched.
    if (bits == 0) return;
    if (bits == 0xFF) {
      _mm256_storeu_si256(t, px);
    } else {
      _mm256_storeu_si256(t, _mm256_blendv_epi8(_mm256_loadu_si256(t), px, m));
    }
    _mm256_storeu_si256(f, _mm256_or_si256(px, m));  // matching lanes become EmptyColor
  }

  static void MoveMarkedLanes(std::uint32_t* from, std::uint32_t* to, unsigned lanes) {
    auto* f = reinterpret_cast<__m256i*>(from);
    auto* t = reinterpret_cast<__m256i*>(to);
    const __m256i px = _mm256_loadu_si256(f);
    // With all lanes marked, the old content of the target need not be read.
    if (lanes == 0xFF) {
      _mm256_storeu_si256(t, px);
      _mm256_storeu_si256(f, _mm256_set1_epi32(-1));
      return;
    }
    // Turns bits into lane masks: lanes = 5 keeps 1 and 4 in lanes 0 and 2, which equal their own
    // bit and become all ones.
    const __m256i lane_bits = _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128);
    const __m256i m = _mm256_cmpeq_epi32(
        _mm256_and_si256(_mm256_set1_epi32(static_cast<int>(lanes)), lane_bits), lane_bits);
    _mm256_storeu_si256(t, _mm256_blendv_epi8(_mm256_loadu_si256(t), px, m));
    _mm256_storeu_si256(f, _mm256_or_si256(px, m));
  }

  void ExcessBytes(const std::uint32_t* p, std::uint8_t* out) const {
    // Every lane holds at most 255, so narrowing 32 pixels to bytes in two steps loses nothing.
    const __m256i a = _mm256_packus_epi32(ExcessLanes(p), ExcessLanes(p + 8));
    const __m256i b = _mm256_packus_epi32(ExcessLanes(p + 16), ExcessLanes(p + 24));
    // The packs work within 128-bit halves; the permutation puts the four dwords of each
    // group of four pixels back in order.
    const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(a, b),
                                                      _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), bytes);
  }
  // The excess of each lane in its low byte, the other bytes clear.
  __m256i ExcessLanes(const std::uint32_t* p) const {
    const __m256i px = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i diff = _mm256_or_si256(_mm256_subs_epu8(px, ref), _mm256_subs_epu8(ref, px));
    // The shifts bring the second and third channel down to the low byte, which then holds the
    // largest difference. The higher bytes hold leftovers until low_byte clears them.
    const __m256i largest = _mm256_max_epu8(_mm256_max_epu8(diff, _mm256_srli_epi32(diff, 8)),
                                            _mm256_srli_epi32(diff, 16));
    const __m256i low_byte = _mm256_set1_epi32(0xFF);
    const __m256i excess = _mm256_and_si256(_mm256_subs_epu8(largest, limit), low_byte);
    // ORing 0xFF into an empty lane gives 255 whatever its excess was.
    return _mm256_or_si256(excess, _mm256_and_si256(_mm256_cmpeq_epi32(px, empty), low_byte));
  }

  __m256i ref, limit, empty;
};

}  // namespace

const RowKernels& Avx2Kernels() {
  return RowKernelsOf<Avx2Vec>::kTable;
}

}  // namespace zorven::kernels
