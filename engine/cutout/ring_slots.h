#pragma once

// Where row r of a ring of at least `count` rows lives, for any r, negative ones too: the ring's
// size is a power of two, so that the slot is a mask away rather than a division.

#include <bit>
#include <cstddef>
#include <cstdint>

namespace zorven {

class RingSlots {
 public:
  explicit RingSlots(std::int32_t count)
      : mask_(static_cast<std::int32_t>(std::bit_ceil(static_cast<std::uint32_t>(count))) - 1) {}
  std::size_t Size() const { return static_cast<std::size_t>(mask_) + 1; }
  std::size_t operator()(std::int32_t row) const { return static_cast<std::size_t>(row & mask_); }

 private:
  std::int32_t mask_;
};

}  // namespace zorven
