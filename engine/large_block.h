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
  // The same, not faulted in: FaultIn does that a part at a time, so that the caller can cut a
  // long wait short in between. A block from the heap is faulted in as it is first written.
  static LargeBlock Unfaulted(std::size_t bytes);
  ~LargeBlock();
  LargeBlock(LargeBlock&& other) noexcept;
  LargeBlock& operator=(LargeBlock&& other) noexcept;

  void* Data() const { return data_; }
  std::size_t Bytes() const { return bytes_; }
  // Faults in the bytes [offset, offset + bytes) of a mapped block (clipped to it) with one call;
  // nothing for one from the heap. Throws std::bad_alloc when the memory is not there to be had.
  void FaultIn(std::size_t offset, std::size_t bytes);

  // The mapping behind large blocks, also for PixelBuffer's pool: `bytes` rounded up to huge pages.
  static std::size_t MappedBytes(std::size_t bytes);
  static bool IsMapped(std::size_t bytes);
  static void* Map(std::size_t bytes);  // throws std::bad_alloc
  static void Unmap(void* data, std::size_t bytes);
  // The heap behind small blocks, also for PixelBuffer: 64-byte aligned; throws std::bad_alloc.
  static void* HeapAllocate(std::size_t bytes);
  static void HeapFree(void* data);

 private:
  // A mapping of `bytes` (huge pages) on a huge-page boundary, not yet faulted in.
  static void* Reserve(std::size_t bytes);
  // False when faulting in found no memory.
  static bool Populate(void* data, std::size_t bytes);
  void Release();

  void* data_ = nullptr;
  std::size_t bytes_ = 0;
};

}  // namespace zorven
