// Large blocks from their own huge-page mapping, faulted in at once; small ones from the heap.

#include "large_block.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>
#include <utility>

namespace zorven {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Below this a block comes from the ordinary heap; above it, from its own huge-page mapping.
// Under AddressSanitizer every block comes from the heap, so that every access is checked.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kLargeBlock = SIZE_MAX;
#else
constexpr std::size_t kLargeBlock = std::size_t{4} << 20;
#endif

std::size_t RoundUp(std::size_t n, std::size_t to) {
  return (n + to - 1) / to * to;
}

}  // namespace

std::size_t LargeBlock::MappedBytes(std::size_t bytes) {
  return RoundUp(bytes, kHugePage);
}

bool LargeBlock::IsMapped(std::size_t bytes) {
  return bytes >= kLargeBlock;
}

void* LargeBlock::Map(std::size_t bytes) {
  // Over-map by one huge page so that the block can start on a huge-page boundary.
  const std::size_t span = bytes + kHugePage;
  void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = RoundUp(start, kHugePage);
  if (aligned > start) munmap(raw, aligned - start);
  const std::uintptr_t end = start + span;
  if (end > aligned + bytes)
    munmap(reinterpret_cast<void*>(aligned + bytes), end - aligned - bytes);
  void* block = reinterpret_cast<void*>(aligned);
  // Both only advice: without them it still works. Faulting the whole block in with one call
  // costs a few milliseconds for 96 MB where touching it page by page costs a couple of hundred.
  madvise(block, bytes, MADV_HUGEPAGE);
  madvise(block, bytes, MADV_POPULATE_WRITE);
  return block;
}

void LargeBlock::Unmap(void* data, std::size_t bytes) {
  munmap(data, bytes);
}

LargeBlock::LargeBlock(std::size_t bytes) : bytes_(bytes) {
  if (IsMapped(bytes)) {
    data_ = Map(MappedBytes(bytes));
  } else {
    data_ = ::operator new (RoundUp(bytes == 0 ? 1 : bytes, 64), std::align_val_t{64});
  }
}

LargeBlock::~LargeBlock() {
  Release();
}

LargeBlock::LargeBlock(LargeBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}

LargeBlock& LargeBlock::operator=(LargeBlock&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = std::exchange(other.data_, nullptr);
    bytes_ = std::exchange(other.bytes_, 0);
  }
  return *this;
}

void LargeBlock::Release() {
  if (data_ == nullptr) return;
  if (IsMapped(bytes_)) {
    Unmap(data_, MappedBytes(bytes_));
  } else {
    ::operator delete (data_, std::align_val_t{64});
  }
  data_ = nullptr;
}

}  // namespace zorven
