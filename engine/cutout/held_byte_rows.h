#pragma once

// The band's held pixels a byte a pixel (0xFF where held) in a window of rows around the row being
// estimated, so that rays are followed a vector of pixels at a time with plain loads; loads past
// a row's ends, or the picture's, find zeros.

#include <climits>
#include <cstdint>
#include <vector>

#include "edge_band.h"
#include "ring_slots.h"

namespace zorven {

class HeldByteRows {
 public:
  // Rows of `words` words; the window reaches `reach` rows up and down, at most
  // cutout_kernels::kMaxReach.
  HeldByteRows(std::size_t words, std::int32_t reach);

  // Row y of the band, as found: it stays until a row as many further on as the ring has slots
  // (2 reach + 1 or more) takes its place.
  void Put(std::int32_t y, const std::uint64_t* held, ColumnSpan span);

  // Rows y - reach .. y + reach, each valid from kHeldBytesPad bytes before its first pixel to as
  // many past its last word; a row that was not put, or was put too long ago, is all zeros.
  const std::uint8_t* const* Around(std::int32_t y);
  // Row y's bits and columns as put, once Around(y) has been asked for.
  const std::uint64_t* Bits(std::int32_t y) const { return At(y).bits.data(); }
  ColumnSpan Span(std::int32_t y) const { return At(y).span; }

 private:
  struct Slot {
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint64_t> bits;
    ColumnSpan span;
    std::int32_t row = INT32_MIN;        // none yet
    std::vector<std::uint32_t> written;  // the words with a bit, cleared before another row
  };
  Slot& At(std::int32_t y) { return slots_[ring_(y)]; }
  const Slot& At(std::int32_t y) const { return slots_[ring_(y)]; }
  void Clear(Slot& slot, std::int32_t row) const;

  std::int32_t reach_;
  RingSlots ring_;
  std::vector<Slot> slots_;
  std::vector<const std::uint8_t*> rows_;
};

}  // namespace zorven
