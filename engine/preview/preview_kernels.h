#pragma once

// Kernels behind the preview rows (preview_rows.h), in one version per instruction set, chosen as
// the row kernels are (row_kernels.h).

#include <cstdint>

namespace zorven::kernels {

// Which pixels of a span move: those whose key is below `limit`, or those whose bit is set.
struct KeysBelow {
  const std::uint8_t* keys;  // one per pixel of the span
  std::uint32_t limit;       // 0 to 255
};
struct BitsSet {
  const std::uint64_t* words;  // bit first_bit + i of these words for pixel i of the span
  std::int32_t first_bit;
};

// The pixels whose key lies in low .. high, both included.
struct KeysWithin {
  const std::uint8_t* keys;
  std::uint32_t low, high;  // 0 to 255
};

struct PreviewKernels {
  // out[i] := from[i] tinted halfway to magenta where pixel i moves, from[i] elsewhere.
  void (*tint_by_keys)(const std::uint32_t* from, KeysBelow moved, std::int32_t count,
                       std::uint32_t* out);
  void (*tint_by_bits)(const std::uint32_t* from, BitsSet moved, std::int32_t count,
                       std::uint32_t* out);
  // out[i] := from[i] where pixel i moves, to[i] elsewhere.
  void (*write_by_keys)(const std::uint32_t* from, const std::uint32_t* to, KeysBelow moved,
                        std::int32_t count, std::uint32_t* out);
  void (*write_by_bits)(const std::uint32_t* from, const std::uint32_t* to, BitsSet moved,
                        std::int32_t count, std::uint32_t* out);
  // Where pixel i is among `changed`: from_out[i] := from[i] tinted and to_out[i] := from[i]
  // when `joining`, from_out[i] := from[i] and to_out[i] := to[i] when not. The other pixels of
  // the outputs stay as they are, and are not read.
  void (*step)(const std::uint32_t* from, const std::uint32_t* to, KeysWithin changed, bool joining,
               std::int32_t count, std::uint32_t* from_out, std::uint32_t* to_out);
};

const PreviewKernels& Sse2PreviewKernels();
const PreviewKernels& Avx2PreviewKernels();  // only where the CPU supports AVX2

}  // namespace zorven::kernels
