#include "pixel_buffer.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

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

void* MapLarge(std::size_t bytes) {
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
  // But when the faulting finds no memory, the block is not there to be had.
  madvise(block, bytes, MADV_HUGEPAGE);
  if (madvise(block, bytes, MADV_POPULATE_WRITE) != 0 && errno == ENOMEM) {
    munmap(block, bytes);
    throw std::bad_alloc();
  }
  return block;
}

constexpr int kSpareBlocks = 2;

// Released large blocks, kept for the next request of the same size. A request of another size
// means the picture size changed, so the kept blocks are stale and go back to the system.
class ReleasedBlocks {
 public:
  void* Take(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    void* found = nullptr;
    for (Block& b : blocks_) {
      if (b.data == nullptr || (b.bytes == bytes && found != nullptr)) continue;
      if (b.bytes == bytes) {
        found = b.data;
      } else {
        munmap(b.data, b.bytes);
      }
      b = {};
    }
    return found;
  }

  // Gives the blocks of any other size back to the system and counts those of this size.
  int KeepOnly(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (Block& b : blocks_) {
      if (b.data == nullptr) continue;
      if (b.bytes == bytes) {
        ++n;
      } else {
        munmap(b.data, b.bytes);
        b = {};
      }
    }
    return n;
  }

  // Gives the block back to the system when all places are taken.
  void Give(void* data, std::size_t bytes) {
    std::lock_guard lock(mutex_);
    for (Block& b : blocks_) {
      if (b.data == nullptr) {
        b = {data, bytes};
        return;
      }
    }
    munmap(data, bytes);
  }

 private:
  struct Block {
    void* data = nullptr;
    std::size_t bytes = 0;
  };
  std::mutex mutex_;
  std::array<Block, kSpareBlocks> blocks_{};
};

ReleasedBlocks& Released() {
  static ReleasedBlocks released;
  return released;
}

std::size_t LargeBytes(std::size_t pixel_count) {
  return RoundUp(pixel_count * sizeof(std::uint32_t), kHugePage);
}

}  // namespace

bool PixelBuffer::PrepareSpare(std::size_t pixel_count, int count) noexcept {
  const std::size_t bytes = pixel_count * sizeof(std::uint32_t);
  if (bytes < kLargeBlock) return false;  // small blocks are cheap anyway
  const std::size_t large = LargeBytes(pixel_count);
  if (Released().KeepOnly(large) >= std::min(count, kSpareBlocks)) return false;
  try {
    Released().Give(MapLarge(large), large);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

PixelBuffer::PixelBuffer(std::size_t pixel_count) : pixel_count_(pixel_count) {
  const std::size_t bytes = pixel_count * sizeof(std::uint32_t);
  void* block;
  if (bytes >= kLargeBlock) {
    const std::size_t large = LargeBytes(pixel_count);
    block = Released().Take(large);
    if (block == nullptr) block = MapLarge(large);
  } else {
    // Like the mapping, a failure throws std::bad_alloc, for the caller to report. Not operator
    // new: under AddressSanitizer its failure ends the program, where aligned_alloc's can return
    // (allocator_may_return_null), so the checked build runs out of memory as the real one does.
    block = std::aligned_alloc(64, RoundUp(bytes == 0 ? 1 : bytes, 64));
    if (block == nullptr) throw std::bad_alloc();
  }
  data_ = static_cast<std::uint32_t*>(block);
}

PixelBuffer::~PixelBuffer() {
  const std::size_t bytes = pixel_count_ * sizeof(std::uint32_t);
  if (bytes >= kLargeBlock) {
    Released().Give(data_, LargeBytes(pixel_count_));
  } else {
    std::free(data_);
  }
}

}  // namespace zorven
