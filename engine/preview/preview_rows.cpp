// The preview rows, through the kernels of the CPU's instruction set.

#include "preview_rows.h"

#include <algorithm>

#include "preview_kernels.h"

namespace zorven {
namespace {

// Paints preview rows by turning a MovedPixels, or a change of depth, into arguments for the
// kernels. The kernel table is picked on the first call and kept, and the AVX2 one is asked for
// only after the CPU check. Full painting goes by keys or by mask, whichever the MovedPixels
// carries, while stepping goes by a range of keys.
const kernels::PreviewKernels& Kernels() {
  static const kernels::PreviewKernels& chosen = __builtin_cpu_supports("avx2")
                                                     ? kernels::Avx2PreviewKernels()
                                                     : kernels::Sse2PreviewKernels();
  return chosen;
}

kernels::KeysBelow Keys(const MovedPixels& moved, std::int32_t x, std::int32_t y) {
  // The row offset is computed in size_t, so a large picture cannot overflow 32 bits.
  return {moved.keys + static_cast<std::size_t>(y) * moved.key_stride + x, moved.limit};
}
kernels::BitsSet Bits(const MovedPixels& moved, std::int32_t x, std::int32_t y) {
  // Column x stays a bit offset because a span may begin in the middle of a mask word.
  return {moved.mask->Row(y), x};
}

}  // namespace

void TintMovedRow(const MovedPixels& moved, std::int32_t x, std::int32_t y, std::int32_t count,
                  const std::uint32_t* from, std::uint32_t* out) {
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

void StepMovedRows(const JoinDepthMap& map, std::int32_t before, std::int32_t after, std::int32_t x,
                   std::int32_t y, std::int32_t count, const std::uint32_t* from,
                   const std::uint32_t* to, std::uint32_t* from_view, std::uint32_t* to_view) {
  const std::int32_t low = std::min(before, after), high = std::max(before, after);
  if (low == high) return;
  // Key 255 cannot tell a pixel that joins at 256 from one that never does, so a key range cannot
  // describe this step. When `after` is below 256, MovedAt gives keys again and the same two calls
  // still serve.
  if (high == 256 && map.MovedAt(256).mask != nullptr) {
    const MovedPixels moved = map.MovedAt(after);
    TintMovedRow(moved, x, y, count, from, from_view);
    WriteMovedRow(moved, x, y, count, from, to, to_view);
    return;
  }
  // Join depths low + 1 .. high are keys low .. high - 1; the whole-image move moves the same at
  // 256 as at 255.
  const auto last_key = static_cast<std::uint32_t>(std::min(high, 255) - 1);
  // A whole-image step from 255 to 256 gives low 255 and last_key 254, an inverted range, and
  // changes nothing.
  if (static_cast<std::uint32_t>(low) > last_key) return;
  const kernels::KeysWithin changed{map.KeyRow(y) + x, static_cast<std::uint32_t>(low), last_key};
  // Going from 10 to 12 touches keys 10 and 11, which join; going back restores them from `from`
  // and `to`, so those must still hold unpainted pixels.
  Kernels().step(from, to, changed, after > before, count, from_view, to_view);
}

}  // namespace zorven
