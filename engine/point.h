#pragma once

#include <cstdint>

namespace zorven {

// A position in picture pixels; it may lie outside the picture (a drag can leave the image).
struct Point {
  std::int32_t X = 0;
  std::int32_t Y = 0;

  friend constexpr bool operator==(const Point&, const Point&) = default;
};

}  // namespace zorven
