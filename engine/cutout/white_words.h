#pragma once

// Which pixels of a row are white, 64 a word: the one pass of a cut-out that reads the whole
// picture, in one version per instruction set. The AVX2 version lives in a translation unit of
// its own, compiled for AVX2 and called only where the CPU has it.

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

#include "row_ahead.h"

namespace zorven::cutout_kernels {

// Bit i of out[i / 64] tells whether row[i] == white, for i < count; the bits of the last word
// past count are clear. Writes (count + 63) / 64 words.
//
// And where whiteness changes, a bit a word, while the words are at hand: bit k % 64 of
// changes[k / 64] is set where word k differs from before[k] (the row before), or holds a pixel
// that differs from its left neighbour, the last of word k - 1 for its first (which has no
// neighbour in word 0); the bits past the last word are clear. Where word k differs from before[k]
// the row before changes too: that bit is set in before_changes, whose other bits are kept. Writes
// and updates (count + 4095) / 4096 words.
//
// `ahead` is on the row read after this one, or on none: the lines it has not asked for yet are
// asked for as this row's are read, a word's worth a word, so that they are on their way when it is
// read: the processor's own look-ahead does not reach that far, and a picture read row by row
// without it takes about a third longer.
using WhiteWordsFn = void (*)(const std::uint32_t* row, std::int32_t count, std::uint32_t white,
                              const std::uint64_t* before, std::uint64_t* out,
                              std::uint64_t* changes, std::uint64_t* before_changes,
                              RowAhead& ahead);

void WhiteWordsSse2(const std::uint32_t* row, std::int32_t count, std::uint32_t white,
                    const std::uint64_t* before, std::uint64_t* out, std::uint64_t* changes,
                    std::uint64_t* before_changes, RowAhead& ahead);
void WhiteWordsAvx2(const std::uint32_t* row, std::int32_t count, std::uint32_t white,
                    const std::uint64_t* before, std::uint64_t* out, std::uint64_t* changes,
                    std::uint64_t* before_changes,
                    RowAhead& ahead);  // only where the CPU supports AVX2

// The change bits alone, as above, for `count` words already made.
void WhiteChanges(const std::uint64_t* words, std::size_t count, const std::uint64_t* before,
                  std::uint64_t* changes, std::uint64_t* before_changes);
// Those of words [first, end) set in changes and before_changes, whose other bits are kept.
void MarkWhiteChanges(const std::uint64_t* words, std::size_t first, std::size_t end,
                      const std::uint64_t* before, std::uint64_t* changes,
                      std::uint64_t* before_changes);

// Bit i tells whether row[i] == white, for 16 pixels, with SSE2, which every x86-64 CPU has:
// packing keeps the order, so 16 lanes of -1 or 0 become 16 bytes, one movemask.
inline std::uint32_t WhiteBits16(const std::uint32_t* row, std::uint32_t white) {
  const __m128i ref = _mm_set1_epi32(static_cast<int>(white));
  const auto lanes = [&](const std::uint32_t* p) {
    return _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), ref);
  };
  const __m128i low = _mm_packs_epi32(lanes(row), lanes(row + 4));
  const __m128i high = _mm_packs_epi32(lanes(row + 8), lanes(row + 12));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
}

// The tail of a row shorter than a word, bit by bit.
inline std::uint64_t WhiteTail(const std::uint32_t* row, std::int32_t count, std::uint32_t white) {
  std::uint64_t word = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    if (row[i] == white) word |= std::uint64_t{1} << i;
  }
  return word;
}

}  // namespace zorven::cutout_kernels
