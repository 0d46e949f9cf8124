#pragma once

// The lane types and lane arithmetic of the soft edge's kernels, written once over a vector
// width. Included only by the kernels' units (through edge_kernels_impl.h), each compiling it for
// its own instruction set.

#include <cstdint>

namespace zorven::cutout_kernels {
namespace {

template <int kBytes>
struct LaneTypes {
  static constexpr int kLanes = kBytes / 4;
  static constexpr int kWidth = kBytes;
  // typedef, since GCC drops the attribute from an alias declaration in a template.
  typedef std::int32_t I __attribute__((vector_size(kBytes)));
  typedef std::int16_t H __attribute__((vector_size(kBytes)));
  typedef float F __attribute__((vector_size(kBytes)));
  typedef std::uint8_t Bytes __attribute__((vector_size(kBytes)));
};

// V is a LaneTypes<kBytes> with MAdd(a, b) (the 16-bit products of a and b summed in pairs into
// 32-bit lanes), Any(mask), All(mask), Widen(bytes) (kLanes bytes as 32-bit lanes, since GCC
// takes __builtin_convertvector from bytes apart byte by byte) and Permute(v, lanes) (lane i of v
// at lanes[i], each from 0 to kLanes - 1) and Keep(x, rgba, bits, out) (the pixels x + i whose
// bit i is set, with lane i of rgba, to out in order, their count returned; it may write up to
// kLanes pixels past them).
template <class V>
struct LaneMath {
  using I = typename V::I;
  using H = typename V::H;
  using F = typename V::F;
  static constexpr int kLanes = V::kLanes;
  // Farther than any two colours are.
  static constexpr std::int32_t kFar = 1 << 30;

  static I Broadcast(std::int32_t value) { return I{} + value; }
  static F Float(I value) { return __builtin_convertvector(value, F); }
  static I Max(I a, I b) { return a > b ? a : b; }
  static I Min(I a, I b) { return a < b ? a : b; }

  // A colour's channels as R | B << 16 and G, for MAdd.
  struct Channels {
    I rb, g;
    explicit Channels(I colour) : rb(colour & 0x00FF00FF), g(colour >> 8 & 0xFF) {}
    Channels(I r_and_b, I green) : rb(r_and_b), g(green) {}
  };
  static I Distance(const Channels& a, const Channels& b) {
    const H rb = (H)a.rb - (H)b.rb, g = (H)a.g - (H)b.g;
    return V::MAdd(rb, rb) + V::MAdd(g, g);
  }

  // num / den rounded down, exactly, for 0 <= num < 2^24 and den > 0: both are exact floats, and
  // their quotient, rounded once by less than q 2^-24 < 1 / den, cannot pass the next whole
  // number, which a quotient that is not whole lies 1 / den or more from.
  static I SmallQuotient(I num, I den) {
    return __builtin_convertvector(Float(num) / Float(den), I);
  }
  // The same for larger num, num + 2 den < 2^31 and quotients below 2^22: that float quotient is
  // within one of it, too large or too small, each told from one product.
  static I Quotient(I num, I den) {
    const I q = SmallQuotient(num, den), product = q * den;
    return q + (product > num) - (product + den <= num);  // -1 where too large, +1 too small
  }
};

}  // namespace
}  // namespace zorven::cutout_kernels
