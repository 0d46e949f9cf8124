/*
 * Forwards row operations to the AVX2 or SSE2 kernels, answering itself when a negative limit
 * rules out every match.
 */
#include "row_matcher.h"

#include <algorithm>

namespace zorven {
namespace {

const kernels::RowKernels& Kernels() {
  // The CPU is asked once, on first use; later calls reuse the table.
  static const kernels::RowKernels& chosen =
      __builtin_cpu_supports("avx2") ? kernels::Avx2Kernels() : kernels::Sse2Kernels();
  return chosen;
}

}  // namespace

// The limit must fit a byte. Clamping turns -1 into 0, which would still match the exact
// reference, so matches_nothing_ remembers the sign.
RowMatcher::RowMatcher(ColorValue ref, std::int32_t limit)
    : params_{ref | 0xFF000000u, static_cast<std::uint32_t>(std::clamp(limit, 0, 255))},
      matches_nothing_(limit < 0) {}

void RowMatcher::MatchWords(const std::uint32_t* row, std::int32_t count,
                            std::uint64_t* out) const {
  if (matches_nothing_) {
    std::fill(out, out + (count + 63) / 64, 0);
    return;
  }
  Kernels().match_words(params_, row, count, out);
}

void RowMatcher::MoveMatches(std::uint32_t* from, std::uint32_t* to, std::int64_t count) const {
  if (matches_nothing_) return;
  Kernels().move_matches(params_, from, to, count);
}

void RowMatcher::Excess(const std::uint32_t* row, std::int32_t count, std::uint8_t* out) const {
  Kernels().excess(params_, row, count, out);
}

void MoveMarkedPixels(const std::uint64_t* marked, std::uint32_t* from, std::uint32_t* to,
                      std::int32_t count) {
  Kernels().move_marked(marked, from, to, count);
}

}  // namespace zorven
