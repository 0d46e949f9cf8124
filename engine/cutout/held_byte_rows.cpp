// A ring of at least 2 reach + 1 rows, so that moving on a row fills one slot.

#include "held_byte_rows.h"

#include <array>
#include <cstring>

#include "edge_kernels.h"

namespace zorven {
namespace {

using cutout_kernels::kHeldBytesPad;

// Eight bits as eight bytes, bit i in byte i: 0xFF or 0.
constexpr std::array<std::uint64_t, 256> kByteMasks = [] {
  std::array<std::uint64_t, 256> masks{};
  for (std::size_t bits = 0; bits < masks.size(); ++bits) {
    for (int i = 0; i < 8; ++i) {
      if ((bits >> i & 1) != 0) masks[bits] |= std::uint64_t{0xFF} << (8 * i);
    }
  }
  return masks;
}();

}  // namespace

HeldByteRows::HeldByteRows(std::size_t words, std::int32_t reach)
    : reach_(reach),
      ring_(2 * reach + 1),
      slots_(ring_.Size()),
      rows_(static_cast<std::size_t>(2 * reach + 1)) {
  for (Slot& slot : slots_) {
    slot.bytes.resize(words * 64 + 2 * kHeldBytesPad);
    slot.bits.resize(words);
    slot.written.reserve(words);
  }
}

void HeldByteRows::Clear(Slot& slot, std::int32_t row) const {
  // Only the words with a bit were written: the band is mostly sparse within its span.
  std::uint8_t* bytes = slot.bytes.data() + kHeldBytesPad;
  for (const std::uint32_t k : slot.written) {
    std::memset(bytes + std::size_t{k} * 64, 0, 64);
    slot.bits[k] = 0;
  }
  slot.written.clear();
  slot.row = row;
  slot.span = {};
}

void HeldByteRows::Put(std::int32_t y, const std::uint64_t* held, ColumnSpan span) {
  Slot& slot = At(y);
  Clear(slot, y);
  if (span.begin >= span.end) return;
  slot.span = span;
  std::uint8_t* bytes = slot.bytes.data() + kHeldBytesPad;
  const auto begin = static_cast<std::uint32_t>(span.begin) / 64;
  const auto end = static_cast<std::uint32_t>(span.end - 1) / 64 + 1;
  for (std::uint32_t k = begin; k < end; ++k) {
    if (held[k] == 0) continue;  // cleared already
    slot.written.push_back(k);
    slot.bits[k] = held[k];
    for (std::size_t part = 0; part < 8; ++part)
      std::memcpy(bytes + std::size_t{k} * 64 + part * 8, &kByteMasks[held[k] >> (8 * part) & 0xFF],
                  8);
  }
}

const std::uint8_t* const* HeldByteRows::Around(std::int32_t y) {
  for (std::int32_t i = 0; i <= 2 * reach_; ++i) {
    const std::int32_t row = y - reach_ + i;
    Slot& slot = At(row);
    if (slot.row != row) Clear(slot, row);
    rows_[static_cast<std::size_t>(i)] = slot.bytes.data() + kHeldBytesPad;
  }
  return rows_.data();
}

}  // namespace zorven
