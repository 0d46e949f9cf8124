#pragma once

// The preview kernels written once over a vector type V; preview_kernels_sse2.cpp and
// preview_kernels_avx2.cpp instantiate them. Included only there, and everything here has
// internal linkage, so each unit keeps its own copy compiled for its own instruction set.
//
// V provides: kLanes; type Lanes; static Lanes Load(const uint32_t*); static void Store(uint32_t*,
// Lanes); static Lanes KeysBelow(const uint8_t* keys, uint32_t limit) and static Lanes
// BitsSet(unsigned bits) (all ones in the lanes that move); static Lanes Tint(Lanes); static
// Lanes Select(Lanes moves, Lanes moved, Lanes kept); static uint32_t KeysWithin32(const uint8_t*
// keys, uint32_t low, uint32_t high) (a bit for each of 32 keys in low .. high).

#include <cstdint>

#include "preview_kernels.h"

namespace zorven::kernels {
namespace {

// Red and blue halfway to 255, green halved: (r + 255) / 2, g / 2, (b + 255) / 2. Each is
// 255 - (255 - c + k) / 2 with k = 1 for red and blue and k = 0 for green, that is the complement
// of the rounding-up average of the complement and 0 or 255; the top byte stays 0xFF.
constexpr std::uint32_t kTintAverageWith = 0x0000FF00u;

std::uint32_t TintOne(std::uint32_t pixel) {
  std::uint32_t out = pixel & 0xFF000000u;
  out |= ((pixel & 0xFF) + 255) / 2;
  out |= (((pixel >> 8) & 0xFF) / 2) << 8;
  out |= ((((pixel >> 16) & 0xFF) + 255) / 2) << 16;
  return out;
}

bool Within(KeysWithin changed, std::int32_t i) {
  return changed.keys[i] >= changed.low && changed.keys[i] <= changed.high;
}

bool MovesOne(KeysBelow moved, std::int32_t i) {
  return moved.keys[i] < moved.limit;
}
bool MovesOne(BitsSet moved, std::int32_t i) {
  const std::int32_t bit = moved.first_bit + i;
  return (moved.words[bit >> 6] >> (bit & 63)) & 1;
}

template <class V>
struct PreviewKernelsOf {
  static typename V::Lanes Moves(KeysBelow moved, std::int32_t i) {
    return V::KeysBelow(moved.keys + i, moved.limit);
  }
  // The span's bits i .. i + kLanes - 1, all within its words.
  static typename V::Lanes Moves(BitsSet moved, std::int32_t i) {
    const std::int32_t bit = moved.first_bit + i;
    const std::int32_t shift = bit & 63;
    std::uint64_t bits = moved.words[bit >> 6] >> shift;
    if (shift > 64 - V::kLanes) bits |= moved.words[(bit >> 6) + 1] << (64 - shift);
    return V::BitsSet(static_cast<unsigned>(bits) & ((1u << V::kLanes) - 1));
  }

  template <class Moved>
  static void Tint(const std::uint32_t* from, Moved moved, std::int32_t count, std::uint32_t* out) {
    std::int32_t i = 0;
    for (; i + V::kLanes <= count; i += V::kLanes) {
      const auto pixels = V::Load(from + i);
      V::Store(out + i, V::Select(Moves(moved, i), V::Tint(pixels), pixels));
    }
    for (; i < count; ++i)
      out[i] = MovesOne(moved, i) ? TintOne(from[i]) : from[i];
  }

  template <class Moved>
  static void Write(const std::uint32_t* from, const std::uint32_t* to, Moved moved,
                    std::int32_t count, std::uint32_t* out) {
    std::int32_t i = 0;
    for (; i + V::kLanes <= count; i += V::kLanes)
      V::Store(out + i, V::Select(Moves(moved, i), V::Load(from + i), V::Load(to + i)));
    for (; i < count; ++i)
      out[i] = MovesOne(moved, i) ? from[i] : to[i];
  }

  // Mostly nothing changes: 32 keys are looked at for each pixel read.
  static void Step(const std::uint32_t* from, const std::uint32_t* to, KeysWithin changed,
                   bool joining, std::int32_t count, std::uint32_t* from_out,
                   std::uint32_t* to_out) {
    std::int32_t i = 0;
    for (; i + 32 <= count; i += 32) {
      const std::uint32_t bits = V::KeysWithin32(changed.keys + i, changed.low, changed.high);
      if (bits == 0) continue;
      for (int lane = 0; lane < 32; lane += V::kLanes) {
        const unsigned group = (bits >> lane) & ((1u << V::kLanes) - 1);
        if (group == 0) continue;
        const auto lanes = V::BitsSet(group);
        const auto pixels = V::Load(from + i + lane);
        std::uint32_t* f = from_out + i + lane;
        std::uint32_t* t = to_out + i + lane;
        V::Store(f, V::Select(lanes, joining ? V::Tint(pixels) : pixels, V::Load(f)));
        V::Store(t, V::Select(lanes, joining ? pixels : V::Load(to + i + lane), V::Load(t)));
      }
    }
    for (; i < count; ++i) {
      if (!Within(changed, i)) continue;
      from_out[i] = joining ? TintOne(from[i]) : from[i];
      to_out[i] = joining ? from[i] : to[i];
    }
  }

  static constexpr PreviewKernels kTable{&Tint<KeysBelow>, &Tint<BitsSet>, &Write<KeysBelow>,
                                         &Write<BitsSet>, &Step};
};

}  // namespace
}  // namespace zorven::kernels
