// A set of pixels, a bit each: its count and its comparison.

#include "pixel_mask.h"

#include <utility>

namespace zorven {

// Rounds each row up to whole words, so a width of 65 takes (65 + 63) / 64 = 2 words; the vector
// starts zeroed, which makes the set empty.
PixelMask::PixelMask(std::int32_t width, std::int32_t height)
    : PixelMask(width, height, (static_cast<std::size_t>(width) + 63) / 64,
                std::vector<std::uint64_t>((static_cast<std::size_t>(width) + 63) / 64 *
                                           static_cast<std::size_t>(height))) {}

PixelMask::PixelMask(std::int32_t width, std::int32_t height, std::size_t words_per_row,
                     std::vector<std::uint64_t> bits)
    : width_(width), height_(height), words_per_row_(words_per_row), bits_(std::move(bits)) {}

std::int64_t PixelMask::Count() const {
  std::int64_t n = 0;
  // Counts spare words and padding bits too, so the result is right only while those stay clear.
  for (const std::uint64_t word : bits_)
    n += __builtin_popcountll(word);
  return n;
}

bool operator==(const PixelMask& a, const PixelMask& b) {
  if (a.width_ != b.width_ || a.height_ != b.height_) return false;
  // Strides may differ, so only the words that cover the width are compared, each row through its
  // own mask's stride.
  const std::size_t used = (static_cast<std::size_t>(a.width_) + 63) / 64;
  for (std::int32_t y = 0; y < a.height_; ++y) {
    for (std::size_t k = 0; k < used; ++k) {
      if (a.Row(y)[k] != b.Row(y)[k]) return false;
    }
  }
  return true;
}

}  // namespace zorven
