#pragma once

// A set of pixels, a bit each.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zorven {

// A set of a picture's pixels, one bit each: bit x % 64 of word x / 64 of a row says whether
// pixel (x, y) belongs. Rows may have spare words past the picture's width; their bits, and the
// bits past the width in the last word, are always clear. What the dry run of the fill moves,
// and the pixels that join at the deepest depth.
class PixelMask {
 public:
  PixelMask() = default;
  // An empty set.
  PixelMask(std::int32_t width, std::int32_t height);
  // Adopts `bits`: height rows of words_per_row words, laid out as above.
  PixelMask(std::int32_t width, std::int32_t height, std::size_t words_per_row,
            std::vector<std::uint64_t> bits);

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  std::size_t WordsPerRow() const { return words_per_row_; }
  const std::uint64_t* Row(std::int32_t y) const {
    return bits_.data() + static_cast<std::size_t>(y) * words_per_row_;
  }
  std::uint64_t* MutableRow(std::int32_t y) {
    return bits_.data() + static_cast<std::size_t>(y) * words_per_row_;
  }

  bool Test(std::int32_t x, std::int32_t y) const { return (Row(y)[x >> 6] >> (x & 63)) & 1; }
  void Set(std::int32_t x, std::int32_t y) {
    MutableRow(y)[x >> 6] |= std::uint64_t{1} << (x & 63);
  }
  std::int64_t Count() const;
  std::size_t Bytes() const { return bits_.capacity() * sizeof(std::uint64_t); }

  // Same size and the same pixels, however the rows are laid out.
  friend bool operator==(const PixelMask& a, const PixelMask& b);

 private:
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::size_t words_per_row_ = 0;
  std::vector<std::uint64_t> bits_;
};

}  // namespace zorven
