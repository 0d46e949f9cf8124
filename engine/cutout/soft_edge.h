#pragma once

// The soft edge of a cut-out: the band pixels' RGBA bytes, row by row.

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace zorven {

// One band pixel: its column, and its RGBA bytes (straight alpha) as R | G << 8 | B << 16 | A
// << 24.
struct EdgePixel {
  std::int32_t x;
  std::uint32_t rgba;
};

// An allocator whose growth leaves the new elements uninitialised, so that room for a row's
// pixels costs nothing before the estimate writes them.
template <class T>
struct UninitialisedGrowth : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UninitialisedGrowth<U>;
  };
  UninitialisedGrowth() = default;
  template <class U>
  UninitialisedGrowth(const UninitialisedGrowth<U>&) noexcept {}

  template <class U>
  void construct(U* at) noexcept {
    ::new (static_cast<void*>(at)) U;
  }
  template <class U, class... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }
};

// The band pixels in row order, in parts of consecutive rows, one a stripe of the work.
struct SoftEdge {
  struct Part {
    std::int32_t first_row = 0;
    // Row first_row + i's pixels are pixels[row_starts[i], row_starts[i + 1]).
    std::vector<std::uint32_t> row_starts{0};
    std::vector<EdgePixel, UninitialisedGrowth<EdgePixel>> pixels;

    std::int32_t EndRow() const {
      return first_row + static_cast<std::int32_t>(row_starts.size()) - 1;
    }
  };
  std::vector<Part> parts;  // every row in one of them, in order
};

}  // namespace zorven
