#pragma once

// Which pixels of a row are white, 64 a word: the one pass of a cut-out that reads the whole
// picture, in one version per instruction set. The AVX2 version lives in a translation unit of
// its own, compiled for AVX2 and called only where the CPU has it.

#include <cstdint>

namespace zorven::cutout_kernels {

// Bit i of out[i / 64] tells whether row[i] == white, for i < count; the bits of the last word
// past count are clear. Writes (count + 63) / 64 words.
using WhiteWordsFn = void (*)(const std::uint32_t* row, std::int32_t count, std::uint32_t white,
                              std::uint64_t* out);

void WhiteWordsSse2(const std::uint32_t* row, std::int32_t count, std::uint32_t white,
                    std::uint64_t* out);
void WhiteWordsAvx2(const std::uint32_t* row, std::int32_t count, std::uint32_t white,
                    std::uint64_t* out);  // only where the CPU supports AVX2

// The tail of a row shorter than a word, bit by bit.
inline std::uint64_t WhiteTail(const std::uint32_t* row, std::int32_t count, std::uint32_t white) {
  std::uint64_t word = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    if (row[i] == white) word |= std::uint64_t{1} << i;
  }
  return word;
}

}  // namespace zorven::cutout_kernels
