#pragma once

// The row kernels written once over a vector type V; row_kernels_sse2.cpp and
// row_kernels_avx2.cpp instantiate them. Included only there, and everything here has internal
// linkage, so each unit keeps its own copy compiled for its own instruction set.
//
// V provides: kLanes; kAll (all lane bits set); V(const MatchParams&);
// unsigned MatchBits(const uint32_t*) (one bit per lane, lane 0 in bit 0); and
// void MoveLanes(uint32_t* from, uint32_t* to) (moves the matching lanes); and
// static void MoveMarkedLanes(uint32_t* from, uint32_t* to, unsigned lanes) (moves the lanes
// whose bit is set); and void ExcessBytes(const uint32_t* row, uint8_t* out) (the excess of
// 4 * kLanes pixels).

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

std::uint8_t ExcessOne(const MatchParams& p, std::uint32_t s) {
  if (s == 0xFFFFFFFFu) return 255;
  int largest = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int a = static_cast<int>((s >> shift) & 0xFF);
    const int b = static_cast<int>((p.ref >> shift) & 0xFF);
    const int difference = a > b ? a - b : b - a;
    if (difference > largest) largest = difference;
  }
  return static_cast<std::uint8_t>(largest > static_cast<int>(p.limit) ? largest - p.limit : 0);
}

void MoveOne(const MatchParams& p, std::uint32_t* from, std::uint32_t* to) {
  if (MatchOne(p, *from)) {
    *to = *from;
    *from = 0xFFFFFFFFu;
  }
}

template <class V>
struct RowKernelsOf {
  static void MatchWords(const MatchParams& p, const std::uint32_t* row, std::int32_t count,
                         std::uint64_t* out) {
    const V v(p);
    for (std::int32_t x = 0; x < count; x += 64) {
      const std::int32_t block = count - x < 64 ? count - x : 64;
      std::uint64_t word = 0;
      std::int32_t i = 0;
      for (; i + V::kLanes <= block; i += V::kLanes) {
        word |= static_cast<std::uint64_t>(v.MatchBits(row + x + i)) << i;
      }
      for (; i < block; ++i)
        word |= static_cast<std::uint64_t>(MatchOne(p, row[x + i])) << i;
      out[x >> 6] = word;
    }
  }

  static void MoveMatches(const MatchParams& p, std::uint32_t* from, std::uint32_t* to,
                          std::int64_t count) {
    const V v(p);
    std::int64_t i = 0;
    for (; i + V::kLanes <= count; i += V::kLanes)
      v.MoveLanes(from + i, to + i);
    for (; i < count; ++i)
      MoveOne(p, from + i, to + i);
  }

  static void MoveMarked(const std::uint64_t* marked, std::uint32_t* from, std::uint32_t* to,
                         std::int32_t count) {
    std::int32_t i = 0;
    for (; i + V::kLanes <= count; i += V::kLanes) {
      const auto lanes = static_cast<unsigned>(marked[i >> 6] >> (i & 63)) & V::kAll;
      if (lanes != 0) V::MoveMarkedLanes(from + i, to + i, lanes);
    }
    for (; i < count; ++i) {
      if ((marked[i >> 6] >> (i & 63)) & 1) {
        to[i] = from[i];
        from[i] = 0xFFFFFFFFu;
      }
    }
  }

  static void Excess(const MatchParams& p, const std::uint32_t* row, std::int32_t count,
                     std::uint8_t* out) {
    const V v(p);
    std::int32_t i = 0;
    for (; i + 4 * V::kLanes <= count; i += 4 * V::kLanes)
      v.ExcessBytes(row + i, out + i);
    for (; i < count; ++i)
      out[i] = ExcessOne(p, row[i]);
  }

  static constexpr RowKernels kTable{&MatchWords, &MoveMatches, &MoveMarked, &Excess};
};

}  // namespace
}  // namespace zorven::kernels
