#pragma once

#include <cstdint>

namespace zorven {

// The pixels an operation touched: columns [Left, Right) and rows [Top, Bottom) of a picture, so
// that a window repaints only those. Empty when it spans no column or no row.
struct PixelRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;

  bool IsEmpty() const { return Left >= Right || Top >= Bottom; }
  friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace zorven
