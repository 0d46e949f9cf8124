#include "row_matcher.h"

#include <algorithm>

#include "row_kernels.h"

namespace zorven {
namespace {

const kernels::RowKernels& Kernels() {
  static const kernels::RowKernels& chosen =
      __builtin_cpu_supports("avx2") ? kernels::Avx2Kernels() : kernels::Sse2Kernels();
  return chosen;
}

}  // namespace

RowMatcher::RowMatcher(ColorValue ref, std::int32_t limit)
    : ref_(ref | 0xFF000000u), limit_(std::min<std::int32_t>(limit, 255)) {
  for (int channel = 0; channel < 3; ++channel) {
    const int r = static_cast<int>((ref >> (8 * channel)) & 0xFF);
    for (int v = 0; v < 256; ++v) channel_ok_[channel][v] = AbsDiff(r, v) <= limit_;
  }
}

std::int32_t RowMatcher::FirstMismatch(const std::uint32_t* row, std::int32_t from,
                                       std::int32_t end) const {
  if (MatchesNothing()) return std::min(from, end);
  return Kernels().first_mismatch(Params(), row, from, end);
}

std::int32_t RowMatcher::RunStartLeftOf(const std::uint32_t* row, std::int32_t from) const {
  if (MatchesNothing()) return from + 1;
  return Kernels().run_start_left(Params(), row, from);
}

void RowMatcher::MarkMatches(const std::uint32_t* row, std::int32_t from, std::int32_t to,
                             std::int32_t base, std::uint64_t* bits) const {
  if (MatchesNothing() || from > to) return;
  Kernels().mark_matches(Params(), row, from, to, base, bits);
}

void RowMatcher::MoveMatches(std::uint32_t* from, std::uint32_t* to, std::int64_t count) const {
  if (MatchesNothing()) return;
  Kernels().move_matches(Params(), from, to, count);
}

}  // namespace zorven
