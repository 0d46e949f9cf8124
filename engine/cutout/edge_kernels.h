#pragma once

// The estimate of a row's band pixels, a vector of pixels at a time, in one version per
// instruction set. The AVX2 and AVX-512 versions live in translation units of their own, compiled
// for those and called only where the CPU has them. All give the same bytes: their arithmetic is
// integer, but for one float comparison, the same in every lane width.

#include <cstddef>
#include <cstdint>

#include "edge_band.h"
#include "row_ahead.h"
#include "soft_edge.h"

namespace zorven::cutout_kernels {

// The rays reach at most this far (2 * kMaxEdgeWidth + 1), and the rows of held bytes reach this
// far beyond both ends of a row, so that a ray's loads need no bounds.
inline constexpr std::int32_t kMaxReach = 33;
inline constexpr std::int32_t kHeldBytesPad = 64;

// What the estimate of row y reads.
struct EdgeRow {
  const std::uint32_t* object = nullptr;  // the pictures' stored pixels, width * height each
  const std::uint32_t* backdrop = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t y = 0;
  std::int32_t reach = 0;                 // how far the rays go, 1 to kMaxReach
  const std::uint64_t* held = nullptr;    // row y of the band's held pixels
  std::size_t words = 0;                  // its words
  ColumnSpan span;                        // the columns of row y that may hold band pixels
  const std::uint8_t* const* held_bytes;  // rows y - reach .. y + reach of them, 0xFF where held
  // Room for each ray's steps from each pixel of the row: kRayCount rows of steps_stride bytes,
  // at least words * 64 + 32 each.
  std::uint8_t* steps = nullptr;
  std::size_t steps_stride = 0;
  // The candidates of the rays that go up, carried from row to row: row y - 1's as it left them,
  // and room for row y's, for each of the kUpRays rays two rows (colours, steps) of up_stride
  // each, valid from index -kUpPad to words * 64 + kUpPad. Rows are estimated one after the
  // other, so that each finds the row before's; the first rows of a stripe, whose row before is
  // not estimated, follow `reach` rows that only carry these on (estimate false), the room
  // first filled with steps beyond any reach.
  const std::int32_t* up_before = nullptr;
  std::int32_t* up_now = nullptr;
  std::size_t up_stride = 0;
  bool estimate = true;
  RowAhead* ahead = nullptr;  // the lines of a row the band finder reads later, to ask for
};

// The rays that go up, the last three of kRays, and the room before and after a row of their
// candidates.
inline constexpr std::size_t kUpRays = 3;
inline constexpr std::size_t kUpPad = 32;

// Writes row y's band pixels in column order to `out`, which has room for span.end - span.begin
// pixels and 32 more, and returns how many there are (none when only carrying candidates on,
// when `out` may be null).
using EstimateRowFn = std::size_t (*)(const EdgeRow& row, EdgePixel* out);

std::size_t EstimateRowSse2(const EdgeRow& row, EdgePixel* out);
std::size_t EstimateRowAvx2(const EdgeRow& row, EdgePixel* out);  // only where the CPU has AVX2
// Only where HasAvx512().
std::size_t EstimateRowAvx512(const EdgeRow& row, EdgePixel* out);

// Whether the CPU has the AVX-512 parts that EstimateRowAvx512 is compiled for.
inline bool HasAvx512() {
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl");
}

}  // namespace zorven::cutout_kernels
