#pragma once

#include <cstdint>
#include <memory>

#include "color.h"
#include "pixel_buffer.h"

namespace zorven {

// A picture: width x height pixels of colour values.
//
// Reads outside give OutsideColor, writes outside do nothing, growing keeps the old pixels at the
// top-left and makes every new pixel white, and a copy is independent of its original.
//
// Storage: each pixel is kept as its colour value with the top byte set (0xFFBBGGRR), so that the
// buffer is, byte for byte, R, G, B, 0xFF: a valid RGBX image that a window can paint without a
// conversion pass. Copies share the buffer until one side writes (copy-on-write), which makes
// snapshots cheap; every writing access below detaches first.
//
// Threads: a picture object is used by one thread at a time, but copies of one picture may live
// on different threads (a worker reading a copy while the GUI writes its own) and be dropped on
// any of them, in any order.
class Picture {
 public:
  // Every picture must stay within these bounds; larger sizes are refused before any allocation.
  static constexpr std::int32_t kMaxSide = 65500;
  static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 27;

  // Stored form of a colour value, and back.
  static constexpr std::uint32_t Stored(ColorValue c) { return c | 0xFF000000u; }
  static constexpr ColorValue Unstored(std::uint32_t s) { return s & 0x00FFFFFFu; }
  static constexpr std::uint32_t kStoredEmpty = EmptyColor | 0xFF000000u;

  // Throws std::invalid_argument for a negative side and std::length_error for a size beyond
  // the limits, with a message that names the size and the limit.
  static void RequireValidSize(std::int64_t width, std::int64_t height);

  Picture() = default;
  // A white picture; throws std::length_error beyond the limits above, std::invalid_argument for
  // a negative size.
  Picture(std::int32_t width, std::int32_t height);

  // A picture whose pixels `write_all` writes, every one of them, given the storage (rows of
  // Width() stored pixels, one after the other): a decoder fills the picture directly, with no
  // white fill before. When write_all throws, no picture is made. Size errors as above.
  template <class WriteAll>
  static Picture WrittenBy(std::int32_t width, std::int32_t height, WriteAll&& write_all) {
    Picture picture;
    picture.AllocateUnwritten(width, height);
    write_all(picture.pixels_ ? picture.pixels_->Data() : nullptr);
    return picture;
  }

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  std::int64_t PixelCount() const { return std::int64_t{width_} * height_; }
  bool IsEmpty() const { return PixelCount() == 0; }
  bool Contains(std::int32_t x, std::int32_t y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_;
  }

  ColorValue Pixel(std::int32_t x, std::int32_t y) const {
    return Contains(x, y) ? Unstored(Row(y)[x]) : OutsideColor;
  }
  void SetPixel(std::int32_t x, std::int32_t y, ColorValue c) {
    if (Contains(x, y)) MutableRow(y)[x] = Stored(c);
  }

  // Resizing keeps the pixels that stay inside at the top-left; new pixels are white. A side of 0
  // leaves no pixels, so shrinking to 0 and growing again gives an all-white picture.
  void Resize(std::int32_t width, std::int32_t height);
  void SetWidth(std::int32_t width) { Resize(width, height_); }
  void SetHeight(std::int32_t height) { Resize(width_, height); }

  void Fill(ColorValue c);

  // Row access for kernels. Rows are contiguous: Row(y + 1) == Row(y) + Width().
  const std::uint32_t* Row(std::int32_t y) const { return pixels_->Data() + Offset(y); }
  std::uint32_t* MutableRow(std::int32_t y) { return MutableBits() + Offset(y); }
  const std::uint32_t* Bits() const { return pixels_ ? pixels_->Data() : nullptr; }
  std::uint32_t* MutableBits() {
    Detach();
    return pixels_ ? pixels_->Data() : nullptr;
  }

  bool SharesPixelsWith(const Picture& other) const {
    return pixels_ != nullptr && pixels_ == other.pixels_;
  }

  // Same size and same pixels.
  friend bool operator==(const Picture& a, const Picture& b);

 private:
  std::size_t Offset(std::int32_t y) const { return static_cast<std::size_t>(y) * width_; }
  void AllocateUnwritten(std::int32_t width, std::int32_t height);
  // Whether no other picture shares the pixels, so that writing them in place is safe.
  bool OwnsPixels() const;
  void Detach();

  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::shared_ptr<PixelBuffer> pixels_;  // null while the picture holds no pixels
};

// Throws std::invalid_argument unless the two pictures have the same size: the operations that
// move pixels from one picture to the same places in another need it.
void RequireSameSize(const Picture& a, const Picture& b);

}  // namespace zorven
