#pragma once

#include <cstddef>
#include <cstdint>

namespace zorven {

// The storage of a picture's pixels: one contiguous, 64-byte aligned block. Its content starts
// undefined; the picture fills it before anyone reads it.
//
// First touches of fresh memory are expensive on the machines we run on (a new 96 MB block costs
// about forty times a rewrite), so large blocks ask for transparent huge pages, and the last few
// released large blocks are kept and handed out again for the next request of the same size:
// snapshots and copy-on-write copies of a large picture then land in warm memory.
class PixelBuffer {
 public:
  // Throws std::bad_alloc when there is no memory for the block.
  explicit PixelBuffer(std::size_t pixel_count);
  ~PixelBuffer();
  PixelBuffer(const PixelBuffer&) = delete;
  PixelBuffer& operator=(const PixelBuffer&) = delete;

  // Adds one touched, ready block for pictures of pixel_count pixels to the kept ones when fewer
  // than `count` (at most two) are kept, so that the next copies of such a picture start without
  // the cost of fresh memory; returns whether it added one (call again for the next). For a
  // program idle after opening a large picture, which its next operation will copy. Only advice:
  // without memory to spare it does nothing.
  static bool PrepareSpare(std::size_t pixel_count, int count) noexcept;

  std::uint32_t* Data() { return data_; }
  const std::uint32_t* Data() const { return data_; }
  std::size_t Size() const { return pixel_count_; }

 private:
  std::uint32_t* data_;
  std::size_t pixel_count_;
};

}  // namespace zorven
