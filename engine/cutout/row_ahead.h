#pragma once

// A picture row's cache lines asked of the memory ahead of the pass that reads the row, a few at
// a time from the work done before it comes. A row's lines asked for all at once come in only as
// fast as one core may have misses in flight, so that a pass that asks for the next row as it
// reads this one waits for it whenever much work lies between the two; asked for over that work,
// they are in the cache when the pass comes.

#include <cstdint>

namespace zorven {

class RowAhead {
 public:
  static constexpr std::int32_t kLinePixels = 16;       // a 64-byte cache line
  static constexpr int kLinesAWord = 64 / kLinePixels;  // of a bitmap word's 64 pixels

  // From now on, the lines of the `pixels` pixels from `row` on; none for a null row.
  void Start(const std::uint32_t* row, std::int32_t pixels) {
    row_ = row;
    asked_ = 0;
    pixels_ = row == nullptr ? 0 : pixels;
  }

  // Asks for up to `lines` more of them, in order.
  void Ask(int lines) {
    for (; lines > 0 && asked_ < pixels_; --lines, asked_ += kLinePixels)
      __builtin_prefetch(row_ + asked_);
  }

 private:
  const std::uint32_t* row_ = nullptr;
  std::int32_t asked_ = 0;  // how many of its pixels' lines have been asked for
  std::int32_t pixels_ = 0;
};

}  // namespace zorven
