#pragma once

#include <array>
#include <cstdint>

#include "color.h"
#include "row_kernels.h"

namespace zorven {

// Tests stored pixels (see Picture) against a reference colour: a pixel matches when none of its
// channels differs from the reference by more than a limit, and it is not EmptyColor. The seed
// fill's strict test at depth d is the limit d - 1; the whole-image test at depth d is the limit d.
// Besides single pixels it scans rows, several pixels per instruction.
class RowMatcher {
 public:
  // A negative limit matches nothing; a limit of 255 or more matches every colour but EmptyColor.
  RowMatcher(ColorValue ref, std::int32_t limit);

  bool MatchesNothing() const { return limit_ < 0; }

  bool Match(std::uint32_t stored) const {
    return stored != kStoredEmpty && (channel_ok_[0][stored & 0xFF] &
                                      channel_ok_[1][(stored >> 8) & 0xFF] &
                                      channel_ok_[2][(stored >> 16) & 0xFF]);
  }

  // The first index in [from, end) whose pixel does not match, or end.
  std::int32_t FirstMismatch(const std::uint32_t* row, std::int32_t from, std::int32_t end) const;
  // The lowest index i <= from such that every pixel of [i, from] matches; from + 1 when the
  // pixel at from does not match.
  std::int32_t RunStartLeftOf(const std::uint32_t* row, std::int32_t from) const;
  // Sets bit (x - base) of `bits` for every matching x in [from, to]; bits of non-matching x are
  // left clear (the caller clears the words first). from >= base.
  void MarkMatches(const std::uint32_t* row, std::int32_t from, std::int32_t to,
                   std::int32_t base, std::uint64_t* bits) const;

  // Moves every matching pixel of `from` to the same place in `to` and leaves EmptyColor behind;
  // other pixels of both stay as they are. Both spans hold count pixels.
  void MoveMatches(std::uint32_t* from, std::uint32_t* to, std::int64_t count) const;

 private:
  static constexpr std::uint32_t kStoredEmpty = 0xFFFFFFFFu;
  kernels::MatchParams Params() const {
    return {ref_, static_cast<std::uint32_t>(limit_)};
  }

  std::uint32_t ref_;  // stored form
  std::int32_t limit_;
  std::array<std::array<std::uint8_t, 256>, 3> channel_ok_{};
};

}  // namespace zorven
