#pragma once

// Row kernels behind RowMatcher, in one version per instruction set. The AVX2 versions live in a
// translation unit of their own, compiled for AVX2 and called only where the CPU has it; that unit
// includes nothing but intrinsics, so no AVX2 copy of a shared inline function can leak out of it.

#include <cstdint>

namespace zorven::kernels {

struct MatchParams {
  std::uint32_t ref;    // stored form, top byte 0xFF
  std::uint32_t limit;  // 0..255: the largest channel difference that still matches
};

struct RowKernels {
  // Bit i of out[i / 64] tells whether row[i] matches, for i < count; the bits of the last word
  // past count are clear. Writes (count + 63) / 64 words.
  void (*match_words)(const MatchParams&, const std::uint32_t* row, std::int32_t count,
                      std::uint64_t* out);
  // Moves every matching pixel of `from` to the same place in `to` and leaves EmptyColor behind.
  void (*move_matches)(const MatchParams&, std::uint32_t* from, std::uint32_t* to,
                       std::int64_t count);
  // Moves the pixels whose bit is set in `marked` (bit i of marked[i / 64] for pixel i) and
  // leaves EmptyColor behind, without testing them.
  void (*move_marked)(const std::uint64_t* marked, std::uint32_t* from, std::uint32_t* to,
                      std::int32_t count);
  // out[i] := by how much the largest channel difference of row[i] from the reference exceeds
  // the limit (0 where it matches), or 255 where row[i] is EmptyColor.
  void (*excess)(const MatchParams&, const std::uint32_t* row, std::int32_t count,
                 std::uint8_t* out);
};

const RowKernels& Sse2Kernels();
const RowKernels& Avx2Kernels();  // only where the CPU supports AVX2

}  // namespace zorven::kernels
