#pragma once

#include <cstdint>

#include "color.h"
#include "row_kernels.h"

namespace zorven {

// Tests stored pixels (see Picture) against a reference colour, many pixels per instruction: a
// pixel matches when none of its channels differs from the reference by more than a limit and it
// is not EmptyColor. The seed fill's strict test at depth d is the limit d - 1; the whole-image
// test at depth d is the limit d.
class RowMatcher {
 public:
  // A negative limit matches nothing; a limit of 255 or more matches every colour but EmptyColor.
  RowMatcher(ColorValue ref, std::int32_t limit);

  // Bit i of out[i / 64] is set when row[i] matches, for i < count; the rest of the last word is
  // clear. Writes (count + 63) / 64 words.
  void MatchWords(const std::uint32_t* row, std::int32_t count, std::uint64_t* out) const;

  // Moves every matching pixel of `from` to the same place in `to` and leaves EmptyColor behind;
  // other pixels of both stay as they are. Both spans hold count pixels.
  void MoveMatches(std::uint32_t* from, std::uint32_t* to, std::int64_t count) const;

  // out[i] := by how much the largest channel difference of row[i] from the reference exceeds
  // the limit, 0 where it matches, and 255 where row[i] is EmptyColor. Limit 0 to 255.
  void Excess(const std::uint32_t* row, std::int32_t count, std::uint8_t* out) const;

 private:
  kernels::MatchParams params_;
  bool matches_nothing_;
};

// Moves the pixels of `from` whose bit is set in `marked` (bit i of marked[i / 64] for pixel i)
// to the same place in `to` and leaves EmptyColor behind. Both spans hold count pixels.
void MoveMarkedPixels(const std::uint64_t* marked, std::uint32_t* from, std::uint32_t* to,
                      std::int32_t count);

}  // namespace zorven
