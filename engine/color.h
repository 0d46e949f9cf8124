#pragma once

#include <cstdint>

namespace zorven {

// A colour value: red in the low byte, then green, then blue (0x00BBGGRR).
using ColorValue = std::uint32_t;

// The colour a moved pixel leaves behind; barrier lines are drawn in it and no colour test
// ever matches it.
inline constexpr ColorValue EmptyColor = 0xFFFFFF;

// What a read outside a picture gives: equal to no colour value, and not EmptyColor.
inline constexpr ColorValue OutsideColor = 0xFFFFFFFF;

constexpr int Red(ColorValue c) {
  return static_cast<int>(c & 0xFF);
}
constexpr int Green(ColorValue c) {
  return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int Blue(ColorValue c) {
  return static_cast<int>((c >> 16) & 0xFF);
}
constexpr ColorValue Rgb(int r, int g, int b) {
  return static_cast<ColorValue>(r & 0xFF) | static_cast<ColorValue>(g & 0xFF) << 8 |
         static_cast<ColorValue>(b & 0xFF) << 16;
}

constexpr int AbsDiff(int a, int b) {
  return a > b ? a - b : b - a;
}

// The strict test of the seed fill: every channel differs from ref by less than depth, and c is
// not EmptyColor.
constexpr bool FillMatches(ColorValue c, ColorValue ref, std::int32_t depth) {
  if (c == EmptyColor) return false;
  return AbsDiff(Red(ref), Red(c)) < depth && AbsDiff(Green(ref), Green(c)) < depth &&
         AbsDiff(Blue(ref), Blue(c)) < depth;
}

// The inclusive test of the whole-image move: every channel differs from ref by at most depth,
// and c is not EmptyColor.
constexpr bool WholeImageMatches(ColorValue c, ColorValue ref, std::int32_t depth) {
  if (c == EmptyColor) return false;
  return AbsDiff(Red(ref), Red(c)) <= depth && AbsDiff(Green(ref), Green(c)) <= depth &&
         AbsDiff(Blue(ref), Blue(c)) <= depth;
}

}  // namespace zorven
