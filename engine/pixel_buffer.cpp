#include "pixel_buffer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#include "large_block.h"

namespace zorven {
namespace {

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
        LargeBlock::Unmap(b.data, b.bytes);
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
        LargeBlock::Unmap(b.data, b.bytes);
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
    LargeBlock::Unmap(data, bytes);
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
  return LargeBlock::MappedBytes(pixel_count * sizeof(std::uint32_t));
}

}  // namespace

bool PixelBuffer::PrepareSpare(std::size_t pixel_count, int count) noexcept {
  const std::size_t bytes = pixel_count * sizeof(std::uint32_t);
  if (!LargeBlock::IsMapped(bytes)) return false;  // small blocks are cheap anyway
  const std::size_t large = LargeBytes(pixel_count);
  if (Released().KeepOnly(large) >= std::min(count, kSpareBlocks)) return false;
  try {
    Released().Give(LargeBlock::Map(large), large);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

PixelBuffer::PixelBuffer(std::size_t pixel_count) : pixel_count_(pixel_count) {
  const std::size_t bytes = pixel_count * sizeof(std::uint32_t);
  void* block;
  if (LargeBlock::IsMapped(bytes)) {
    const std::size_t large = LargeBytes(pixel_count);
    block = Released().Take(large);
    if (block == nullptr) block = LargeBlock::Map(large);
  } else {
    block = LargeBlock::HeapAllocate(bytes);
  }
  data_ = static_cast<std::uint32_t*>(block);
}

PixelBuffer::~PixelBuffer() {
  const std::size_t bytes = pixel_count_ * sizeof(std::uint32_t);
  if (LargeBlock::IsMapped(bytes)) {
    Released().Give(data_, LargeBytes(pixel_count_));
  } else {
    LargeBlock::HeapFree(data_);
  }
}

}  // namespace zorven
