#pragma once

// Warm memory for large working buffers.

#include <cstddef>

namespace zorven {

// A block of memory for large working buffers, ready to use: first touches of fresh memory are
// expensive on the machines we run on, so blocks of several megabytes come from their own mapping,
// on huge pages, faulted in with one call. Smaller ones come from the heap. Contents start
// undefined; 64-byte aligned.
class LargeBlock {
 public:
  LargeBlock() = default;
  explicit LargeBlock(std::size_t bytes);
  ~LargeBlock();
  LargeBlock(LargeBlock&& other) noexcept;
  LargeBlock& operator=(LargeBlock&& other) noexcept;

  void* Data() const { return data_; }
  std::size_t Bytes() const { return bytes_; }

  // The mapping behind large blocks, also for PixelBuffer's pool: `bytes` rounded up to huge pages.
  static std::size_t MappedBytes(std::size_t bytes);
  static bool IsMapped(std::size_t bytes);
  static void* Map(std::size_t bytes);  // throws std::bad_alloc
  static void Unmap(void* data, std::size_t bytes);
  // The heap behind small blocks, also for PixelBuffer: 64-byte aligned; throws std::bad_alloc.
  static void* HeapAllocate(std::size_t bytes);
  static void HeapFree(void* data);

 private:
  void Release();

  void* data_ = nullptr;
  std::size_t bytes_ = 0;
};

}  // namespace zorven
