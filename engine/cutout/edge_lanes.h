#pragma once

// The lane types and lane arithmetic of the soft edge's kernels, written once over a vector
// width. Included only by the kernels' units (through edge_kernels_impl.h), each compiling it for
// its own instruction set.

#include <cstdint>
#include <cstring>

namespace zorven::cutout_kernels {
namespace {

// The columns where each of a vector's groups of lanes starts, in increasing order, or the last
// repeated where a vector holds fewer groups: group g's lanes are the pixels at[g] ..
// at[g] + kGroupLanes - 1 of a row.
template <int kGroups>
struct GroupColumns {
  std::int32_t at[kGroups];

  GroupColumns operator+(std::int32_t d) const {
    GroupColumns moved = *this;
    for (std::int32_t& column : moved.at)
      column += d;
    return moved;
  }
  GroupColumns operator-(std::int32_t d) const { return *this + -d; }
  std::int32_t First() const { return at[0]; }
  std::int32_t Last() const { return at[kGroups - 1]; }
};

// A vector of kBytes in kGroups groups of consecutive pixels.
template <int kBytes, int kGroupsOfLanes = 1>
struct LaneTypes {
  static constexpr int kLanes = kBytes / 4;
  static constexpr int kGroups = kGroupsOfLanes;
  static constexpr int kGroupLanes = kLanes / kGroups;
  static constexpr int kWidth = kBytes;
  using Columns = GroupColumns<kGroups>;
  // typedef, since GCC drops the attribute from an alias declaration in a template.
  typedef std::int32_t I __attribute__((vector_size(kBytes)));
  typedef std::int16_t H __attribute__((vector_size(kBytes)));
  typedef float F __attribute__((vector_size(kBytes)));
  typedef std::uint8_t Bytes __attribute__((vector_size(kBytes)));
};

// The loads and stores of a vector of one group.
template <int kBytes>
struct OneGroupLanes : LaneTypes<kBytes> {
  using I = typename LaneTypes<kBytes>::I;
  using Columns = GroupColumns<1>;
  template <class T>
  static I Load(const T* row, Columns x) {
    I loaded;
    std::memcpy(&loaded, row + x.at[0], sizeof loaded);
    return loaded;
  }
  template <class T>
  static void Store(T* row, Columns x, I v) {
    std::memcpy(row + x.at[0], &v, sizeof v);
  }
};

// V is a LaneTypes<kBytes, kGroups> with MAdd(a, b) (the 16-bit products of a and b summed in
// pairs into 32-bit lanes), Any(mask), All(mask), Load(row, x) (each group's kGroupLanes values
// of `row` from its column in x on), Store(row, x, v) (the same the other way), Widen(bytes, x)
// (the same for bytes, as 32-bit lanes, since GCC takes __builtin_convertvector from bytes apart
// byte by byte), Permute(v, lanes) (lane i of v at lanes[i] of its own group, each from 0 to
// kGroupLanes - 1) and Keep(x, rgba, bits, out) (the pixels of the groups at x whose lane's bit
// is set, with that lane of rgba, to out in column order, their count returned; it may write up
// to kLanes pixels past them).
template <class V>
struct LaneMath {
  using I = typename V::I;
  using H = typename V::H;
  using F = typename V::F;
  using Columns = typename V::Columns;
  static constexpr int kLanes = V::kLanes;
  static constexpr int kGroupLanes = V::kGroupLanes;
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
