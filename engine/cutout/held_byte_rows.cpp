// A ring of at least 2 reach + 1 rows, so that moving on a row fills one slot.

#include "held_byte_rows.h"

#include <emmintrin.h>

#include <cstring>

#include "edge_kernels.h"

namespace zorven {
namespace {

using cutout_kernels::kHeldBytesPad;

// Sixteen bits as sixteen bytes, bit i in byte i: 0xFF or 0. Each byte of the bits is spread over
// eight bytes, which keep the one bit that is theirs.
__m128i ByteMasks16(std::uint32_t bits) {
  const __m128i own = _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
  __m128i spread = _mm_cvtsi32_si128(static_cast<int>(bits));
  spread = _mm_unpacklo_epi8(spread, spread);
  spread = _mm_unpacklo_epi16(spread, spread);
  spread = _mm_unpacklo_epi32(spread, spread);
  return _mm_cmpeq_epi8(_mm_and_si128(spread, own), own);
}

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
    for (std::size_t part = 0; part < 4; ++part) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + std::size_t{k} * 64 + part * 16),
                       ByteMasks16(static_cast<std::uint32_t>(held[k] >> (16 * part) & 0xFFFF)));
    }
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
