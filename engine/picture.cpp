/*
 * Implements a copy-on-write pixel grid: the size check, allocation, resizing, filling and
 * comparison. Both ways of allocating for a new size pass through the size check first, so a
 * refused size leaves the object as it was. Copies share one buffer through a shared pointer, and
 * writes go through Detach, which gives the writer a buffer of its own when the count shows other
 * holders. A picture with a zero side has no buffer at all.
 */
#include "picture.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>
#include <string>

namespace zorven {

void Picture::RequireValidSize(std::int64_t width, std::int64_t height) {
  if (width < 0 || height < 0) {
    throw std::invalid_argument("a picture cannot have a negative size (" + std::to_string(width) +
                                " x " + std::to_string(height) + ")");
  }
  // The sides are tested first, so the 64-bit product is only formed from values up to 65500 and
  // cannot overflow.
  if (width > kMaxSide || height > kMaxSide || width * height > kMaxPixels) {
    throw std::length_error("a picture of " + std::to_string(width) + " x " +
                            std::to_string(height) + " pixels is larger than the limit of " +
                            std::to_string(kMaxSide) + " pixels a side and " +
                            std::to_string(kMaxPixels) + " pixels in all");
  }
}

Picture::Picture(std::int32_t width, std::int32_t height) {
  Resize(width, height);
}

void Picture::AllocateUnwritten(std::int32_t width, std::int32_t height) {
  RequireValidSize(width, height);
  const std::int64_t count = std::int64_t{width} * height;
  // The new buffer's content is undefined, so the caller must write every pixel before any is
  // read.
  pixels_ = count == 0 ? nullptr : std::make_shared<PixelBuffer>(static_cast<std::size_t>(count));
  width_ = width;
  height_ = height;
}

void Picture::Resize(std::int32_t width, std::int32_t height) {
  RequireValidSize(width, height);
  if (width == width_ && height == height_) return;
  const std::int64_t count = std::int64_t{width} * height;
  if (count == 0) {
    pixels_.reset();
  } else {
    auto fresh = std::make_shared<PixelBuffer>(static_cast<std::size_t>(count));
    // An empty picture has no buffer to read, even if one side is positive, so nothing is kept.
    // Going from 4 x 3 to 6 x 2 keeps 4 pixels in each of 2 rows and whitens the last 2 of each.
    const std::int32_t keep_w = IsEmpty() ? 0 : std::min(width, width_);
    const std::int32_t keep_h = IsEmpty() ? 0 : std::min(height, height_);
    for (std::int32_t y = 0; y < height; ++y) {
      std::uint32_t* dst = fresh->Data() + static_cast<std::size_t>(y) * width;
      std::int32_t x = 0;
      if (y < keep_h) {
        std::memcpy(dst, Row(y), static_cast<std::size_t>(keep_w) * sizeof(std::uint32_t));
        x = keep_w;
      }
      std::fill(dst + x, dst + width, kStoredEmpty);
    }
    pixels_ = std::move(fresh);
  }
  // Set last, because Row, IsEmpty and the kept sizes above need the old dimensions while copying.
  width_ = width;
  height_ = height;
}

void Picture::Fill(ColorValue c) {
  if (IsEmpty()) return;
  // Every pixel is overwritten, so a shared buffer is replaced rather than copied first.
  if (!OwnsPixels()) pixels_ = std::make_shared<PixelBuffer>(pixels_->Size());
  std::fill(pixels_->Data(), pixels_->Data() + PixelCount(), Stored(c));
}

bool Picture::OwnsPixels() const {
  if (pixels_.use_count() != 1) return false;
  // The count is read without ordering. A copy on another thread may just have dropped its
  // share, and its reads of the pixels must come before our writes: the release of that share
  // pairs with this fence.
  std::atomic_thread_fence(std::memory_order_acquire);
  return true;
}

void Picture::Detach() {
  if (pixels_ == nullptr || OwnsPixels()) return;
  // The whole buffer is copied because the caller may write only part of it; the other holders
  // keep the old one.
  auto own = std::make_shared<PixelBuffer>(pixels_->Size());
  std::memcpy(own->Data(), pixels_->Data(), pixels_->Size() * sizeof(std::uint32_t));
  pixels_ = std::move(own);
}

void RequireSameSize(const Picture& a, const Picture& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) {
    throw std::invalid_argument("the two pictures must have the same size, not " +
                                std::to_string(a.Width()) + " x " + std::to_string(a.Height()) +
                                " and " + std::to_string(b.Width()) + " x " +
                                std::to_string(b.Height()));
  }
}

bool operator==(const Picture& a, const Picture& b) {
  if (a.width_ != b.width_ || a.height_ != b.height_) return false;
  // Empty pictures have no buffer to compare, and a shared buffer needs no scan.
  if (a.IsEmpty() || a.pixels_ == b.pixels_) return true;
  return std::memcmp(a.Bits(), b.Bits(), static_cast<std::size_t>(a.PixelCount()) * 4) == 0;
}

}  // namespace zorven
