/*
 * Paints spans of a row for the preview by turning the moving pixels into keys or mask bits at (x,
 * y) and handing them, with the caller's pointers, to kernels picked for the CPU.
 */
#include "preview_rows.h"

#include "preview_kernels.h"

namespace zorven {
namespace {

const kernels::PreviewKernels& Kernels() {
  // Chosen once, on first use; the AVX2 table is asked for only where the CPU has it.
  static const kernels::PreviewKernels& chosen = __builtin_cpu_supports("avx2")
                                                     ? kernels::Avx2PreviewKernels()
                                                     : kernels::Sse2PreviewKernels();
  return chosen;
}

kernels::KeysBelow Keys(const MovedPixels& moved, std::int32_t x, std::int32_t y) {
  // With a stride of 100, x 5 and y 2 start at key 205.
  return {moved.keys + static_cast<std::size_t>(y) * moved.key_stride + x, moved.limit};
}
kernels::BitsSet Bits(const MovedPixels& moved, std::int32_t x, std::int32_t y) {
  // A pixel's bit can lie inside a word (x 70 is bit 6 of word 1), so x goes along separately.
  return {moved.mask->Row(y), x};
}

}  // namespace

void TintMovedRow(const MovedPixels& moved, std::int32_t x, std::int32_t y, std::int32_t count,
                  const std::uint32_t* from, std::uint32_t* out) {
  // The mask is tested first because a frame with one carries null keys.
  if (moved.mask != nullptr) {
    Kernels().tint_by_bits(from, Bits(moved, x, y), count, out);
  } else {
    Kernels().tint_by_keys(from, Keys(moved, x, y), count, out);
  }
}

void WriteMovedRow(const MovedPixels& moved, std::int32_t x, std::int32_t y, std::int32_t count,
                   const std::uint32_t* from, const std::uint32_t* to, std::uint32_t* out) {
  if (moved.mask != nullptr) {
    Kernels().write_by_bits(from, to, Bits(moved, x, y), count, out);
  } else {
    Kernels().write_by_keys(from, to, Keys(moved, x, y), count, out);
  }
}

}  // namespace zorven
