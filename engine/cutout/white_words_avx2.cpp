// Compiled with -mavx2; called only where the CPU has AVX2 (see band_rows.cpp).
#include <immintrin.h>

#include <algorithm>

#include "white_words.h"

namespace zorven::cutout_kernels {

void WhiteWordsAvx2(const std::uint32_t* row, std::int32_t count, std::uint32_t white,
                    const std::uint64_t* before, std::uint64_t* out, std::uint64_t* changes,
                    std::uint64_t* before_changes, RowAhead& ahead) {
  const __m256i ref = _mm256_set1_epi32(static_cast<int>(white));
  // The packs work within 128-bit halves; this puts the 32-bit groups of 4 pixels back in order.
  const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
  const auto lanes = [&](const std::uint32_t* p) {
    return _mm256_cmpeq_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), ref);
  };
  const auto bits32 = [&](const std::uint32_t* p) {
    const __m256i low = _mm256_packs_epi32(lanes(p), lanes(p + 8));
    const __m256i high = _mm256_packs_epi32(lanes(p + 16), lanes(p + 24));
    const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_packs_epi16(low, high), order);
    return static_cast<std::uint64_t>(static_cast<unsigned>(_mm256_movemask_epi8(bytes)));
  };
  std::int32_t x = 0;
  for (; x + 64 <= count; x += 64) {
    ahead.Ask(RowAhead::kLinesAWord);
    out[x / 64] = bits32(row + x) | bits32(row + x + 32) << 32;
  }
  if (x < count) out[x / 64] = WhiteTail(row + x, count - x, white);
  // The change bits as in WhiteChanges, four words a vector from the fifth word on, so that each
  // vector's four bits lie in one word of them: a word holds no change from its left neighbour
  // when it equals that neighbour's last bit spread over a word, which is the neighbour's sign.
  const std::size_t words = (static_cast<std::size_t>(count) + 63) / 64;
  std::fill(changes, changes + (words + 63) / 64, 0);
  std::size_t k = std::min<std::size_t>(words, 4);
  MarkWhiteChanges(out, 0, k, before, changes, before_changes);
  const auto load = [](const std::uint64_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  };
  const auto bits = [](__m256i lanes) {
    return static_cast<std::uint64_t>(_mm256_movemask_pd(_mm256_castsi256_pd(lanes)));
  };
  const __m256i zero = _mm256_setzero_si256();
  for (; k + 4 <= words; k += 4) {
    const __m256i word = load(out + k);
    const __m256i same_before = _mm256_cmpeq_epi64(word, load(before + k));
    const __m256i same_left = _mm256_cmpeq_epi64(word, _mm256_cmpgt_epi64(zero, load(out + k - 1)));
    changes[k / 64] |= (bits(_mm256_and_si256(same_before, same_left)) ^ 15) << (k % 64);
    before_changes[k / 64] |= (bits(same_before) ^ 15) << (k % 64);
  }
  MarkWhiteChanges(out, k, words, before, changes, before_changes);
}

}  // namespace zorven::cutout_kernels
