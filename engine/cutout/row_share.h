#pragma once

// Rows shared by two workers that each work through stripes of consecutive rows from the top
// down, where a row's cost depends on what the picture holds there: a worker that runs out of rows
// takes the bottom half of those the other has not begun, so that both finish at about the same
// time.

#include <atomic>
#include <cstdint>

namespace zorven {

class RowShare {
 public:
  struct Stripe {
    std::int32_t begin = 0;
    std::int32_t end = 0;  // as at the start: the other worker may take rows from its end
    bool IsEmpty() const { return begin >= end; }
  };

  // Rows [0, height): with `two_workers`, worker 0 starts with the top half and worker 1 with the
  // rest; else worker 0 has them all. Fewer than `least_taken` rows are not worth taking (a new
  // stripe costs its start).
  RowShare(std::int32_t height, bool two_workers, std::int32_t least_taken);

  // The worker's first stripe.
  Stripe First(int worker) const;
  // Whether the worker may begin `row`, the row after the last it began in its stripe (or the
  // stripe's first): false once the other worker has taken it.
  bool Begin(int worker, std::int32_t row);
  // A new stripe for the worker, whose own rows are all begun: the bottom half of the rows the
  // other has not begun; empty when too few are left.
  Stripe Take(int worker);

 private:
  // A worker's rows not begun, next << 32 | end, one atomic word so that beginning a row and
  // taking rows from the end never both succeed on the same row.
  struct alignas(64) Rows {
    std::atomic<std::uint64_t> rows{0};
  };
  static std::uint64_t Packed(std::int32_t next, std::int32_t end);
  static std::int32_t Next(std::uint64_t rows) { return static_cast<std::int32_t>(rows >> 32); }
  static std::int32_t End(std::uint64_t rows) { return static_cast<std::int32_t>(rows); }

  std::int32_t least_taken_;
  Rows workers_[2];
};

}  // namespace zorven
