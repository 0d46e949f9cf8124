#pragma once

// The row kernels written once over a vector type V; row_kernels_sse2.cpp and
// row_kernels_avx2.cpp instantiate them. Included only there, and everything here has internal
// linkage, so each unit keeps its own copy compiled for its own instruction set.
//
// V provides: kLanes; kAll (all lane bits set); V(const MatchParams&);
// unsigned MatchBits(const uint32_t*) (one bit per lane, lane 0 in bit 0); and
// void MoveLanes(uint32_t* from, uint32_t* to) (moves the matching lanes).

#include <cstdint>

#include "row_kernels.h"

namespace zorven::kernels {
namespace {

bool MatchOne(const MatchParams& p, std::uint32_t s) {
  if (s == 0xFFFFFFFFu) return false;
  for (int shift = 0; shift < 24; shift += 8) {
    const int a = static_cast<int>((s >> shift) & 0xFF);
    const int b = static_cast<int>((p.ref >> shift) & 0xFF);
    if (static_cast<std::uint32_t>(a > b ? a - b : b - a) > p.limit) return false;
  }
  return true;
}

template <class V>
struct RowKernelsOf {
  static std::int32_t FirstMismatch(const MatchParams& p, const std::uint32_t* row,
                                    std::int32_t from, std::int32_t end) {
    const V v(p);
    std::int32_t x = from;
    for (; x + V::kLanes <= end; x += V::kLanes) {
      const unsigned m = v.MatchBits(row + x);
      if (m != V::kAll) return x + __builtin_ctz(~m);
    }
    for (; x < end; ++x) {
      if (!MatchOne(p, row[x])) return x;
    }
    return end;
  }

  static std::int32_t RunStartLeft(const MatchParams& p, const std::uint32_t* row,
                                   std::int32_t from) {
    const V v(p);
    std::int32_t x = from;  // every pixel right of x is known to match
    for (; x - V::kLanes + 1 >= 0; x -= V::kLanes) {
      const unsigned m = v.MatchBits(row + x - V::kLanes + 1);
      if (m != V::kAll) {
        // The highest clear lane is the nearest mismatch.
        const int lane = 31 - __builtin_clz(~m & V::kAll);
        return x - V::kLanes + 1 + lane + 1;
      }
    }
    for (; x >= 0; --x) {
      if (!MatchOne(p, row[x])) return x + 1;
    }
    return 0;
  }

  static void MarkMatches(const MatchParams& p, const std::uint32_t* row, std::int32_t from,
                          std::int32_t to, std::int32_t base, std::uint64_t* bits) {
    const V v(p);
    std::int32_t x = from;
    for (; x + V::kLanes - 1 <= to; x += V::kLanes) {
      const std::uint64_t m = v.MatchBits(row + x);
      if (m == 0) continue;
      const auto bit = static_cast<std::uint32_t>(x - base);
      const std::uint32_t shift = bit & 63;
      bits[bit >> 6] |= m << shift;
      if (shift + V::kLanes > 64) bits[(bit >> 6) + 1] |= m >> (64 - shift);
    }
    for (; x <= to; ++x) {
      if (MatchOne(p, row[x])) {
        const auto bit = static_cast<std::uint32_t>(x - base);
        bits[bit >> 6] |= std::uint64_t{1} << (bit & 63);
      }
    }
  }

  static void MoveMatches(const MatchParams& p, std::uint32_t* from, std::uint32_t* to,
                          std::int64_t count) {
    const V v(p);
    std::int64_t i = 0;
    for (; i + V::kLanes <= count; i += V::kLanes) v.MoveLanes(from + i, to + i);
    for (; i < count; ++i) {
      if (MatchOne(p, from[i])) {
        to[i] = from[i];
        from[i] = 0xFFFFFFFFu;
      }
    }
  }

  static constexpr RowKernels kTable{&FirstMismatch, &RunStartLeft, &MarkMatches, &MoveMatches};
};

}  // namespace
}  // namespace zorven::kernels
