#pragma once

// Row kernels behind the averaged (reduced) views, in one version per instruction set; the AVX2
// one lives in a translation unit of its own, compiled for AVX2 and used only where the CPU has
// it, which includes nothing but intrinsics and this header of plain types, so that no AVX2 copy
// of a shared inline function can leak out of it. Pixels are 32-bit with four 8-bit channels, all
// weighed alike.

#include <cstdint>

namespace zorven::kernels {

// Weights out of 256 for up to three neighbouring pixels; they add up to 256.
struct Taps {
  std::uint16_t weight[3];
};

// Per channel: the weighted sum of px[0..2], rounded; red and blue swapped when `swap`.
std::uint32_t Weigh(const std::uint32_t* px, const Taps& w, bool swap);

struct ScaledRowKernels {
  // Writes the weights of `count` pixels as weigh_along reads them: 16 values a pixel.
  void (*lay_out)(const Taps* taps, std::int32_t count, std::int16_t* lanes);
  // out[i] = the weighted sum of row[first[i]], row[first[i] + 1], row[first[i] + 2] for the
  // leading pixels whose first[i] + 4 lies within row_count; returns how many it made.
  std::int32_t (*weigh_along)(const std::uint32_t* row, std::int32_t row_count,
                              const std::int32_t* first, const std::int16_t* lanes,
                              std::int32_t count, std::uint32_t* out);
  // out[i] = rows[0][i] * w0 + rows[1][i] * w1 + rows[2][i] * w2, red and blue swapped
  // when `swap`, for the leading pixels, a multiple of the vector width; returns how many.
  std::int32_t (*weigh_across)(const std::uint32_t* const* rows, const Taps& w, std::int32_t count,
                               bool swap, std::uint32_t* out);
  // to[i] = from[i] with red and blue swapped for the leading pixels, a multiple of the vector
  // width; `to` may be `from`. Returns how many.
  std::int32_t (*swap_red_blue)(const std::uint32_t* from, std::int32_t count, std::uint32_t* to);
};

const ScaledRowKernels& Sse2ScaledRows();
const ScaledRowKernels& Avx2ScaledRows();  // only where the CPU supports AVX2

}  // namespace zorven::kernels
