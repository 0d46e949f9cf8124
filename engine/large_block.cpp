// Large blocks from their own huge-page mapping, faulted in at once; small ones from the heap.

#include "large_block.h"

#include <sys/mman.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

namespace zorven {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kPage = 4096;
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

void* LargeBlock::Reserve(std::size_t bytes) {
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
  // Only advice: without it it still works.
  madvise(block, bytes, MADV_HUGEPAGE);
  return block;
}

bool LargeBlock::Populate(void* data, std::size_t bytes) {
  // Only advice too, but for its failure: faulting a block in with one call costs a few
  // milliseconds for 96 MB where touching it page by page costs a couple of hundred. When the
  // faulting finds no memory, the block is not there to be had.
  return madvise(data, bytes, MADV_POPULATE_WRITE) == 0 || errno != ENOMEM;
}

void* LargeBlock::Map(std::size_t bytes) {
  void* block = Reserve(bytes);
  if (!Populate(block, bytes)) {
    munmap(block, bytes);
    throw std::bad_alloc();
  }
  return block;
}

void LargeBlock::Unmap(void* data, std::size_t bytes) {
  munmap(data, bytes);
}

// Not operator new: under AddressSanitizer its failure ends the program, where aligned_alloc's
// can return (allocator_may_return_null), so the checked build runs out of memory as the real
// one does, with std::bad_alloc for the caller to report.
void* LargeBlock::HeapAllocate(std::size_t bytes) {
  void* block = std::aligned_alloc(64, RoundUp(bytes == 0 ? 1 : bytes, 64));
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void LargeBlock::HeapFree(void* data) {
  std::free(data);
}

LargeBlock::LargeBlock(std::size_t bytes) : bytes_(bytes) {
  if (IsMapped(bytes)) {
    data_ = Map(MappedBytes(bytes));
  } else {
    data_ = HeapAllocate(bytes);
  }
}

LargeBlock LargeBlock::Unfaulted(std::size_t bytes) {
  LargeBlock block;
  block.data_ = IsMapped(bytes) ? Reserve(MappedBytes(bytes)) : HeapAllocate(bytes);
  block.bytes_ = bytes;
  return block;
}

void LargeBlock::FaultIn(std::size_t offset, std::size_t bytes) {
  if (!IsMapped(bytes_) || offset >= bytes_) return;
  // From the start of the page that holds the first byte: the mapping's pages are whole.
  const std::size_t from = offset / kPage * kPage;
  const std::size_t to = std::min(offset + bytes, bytes_);
  if (!Populate(static_cast<char*>(data_) + from, to - from)) throw std::bad_alloc();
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
    HeapFree(data_);
  }
  data_ = nullptr;
}

}  // namespace zorven
