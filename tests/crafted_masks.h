#pragma once

// Rectangle sets that make a naive union quadratic: many rectangles on top of one another, or a
// region of very many rectangles from a few.

#include <cstdint>
#include <vector>

#include "components/mask_region.h"

namespace zorven::test_support {

// n columns 0-10 wide and n rows tall, each one row below the last: one rectangle in all, but
// up to n of them cover every row.
inline std::vector<MaskRect> StaggeredColumns(std::int32_t n) {
  std::vector<MaskRect> rects;
  for (std::int32_t i = 0; i < n; ++i)
    rects.push_back({0, i, 10, i + n});
  return rects;
}

// n columns one pixel wide and apart, each one row lower and further right than the last: a
// staircase of 2n - 1 bands and n * n rectangles.
inline std::vector<MaskRect> Staircase(std::int32_t n) {
  std::vector<MaskRect> rects;
  for (std::int32_t i = 0; i < n; ++i)
    rects.push_back({2 * i, i, 2 * i + 1, i + n});
  return rects;
}

}  // namespace zorven::test_support
