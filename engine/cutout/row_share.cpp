// Nothing but the rows themselves passes between the workers, so the atomics need no ordering:
// each worker's results are handed over when its thread is joined.

#include "row_share.h"

#include <algorithm>

namespace zorven {

// With the floor of 2, a split leaves at least one row on each side; a single remaining row would
// halve to 0 and be taken whole.
RowShare::RowShare(std::int32_t height, bool two_workers, std::int32_t least_taken)
    : least_taken_(std::max(least_taken, 2)) {
  // With one worker, worker 1 gets [height, height), which is empty.
  const std::int32_t middle = two_workers ? height / 2 : height;
  workers_[0].rows.store(Packed(0, middle), std::memory_order_relaxed);
  workers_[1].rows.store(Packed(middle, height), std::memory_order_relaxed);
}

std::uint64_t RowShare::Packed(std::int32_t next, std::int32_t end) {
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(next)) << 32 |
         static_cast<std::uint32_t>(end);
}

RowShare::Stripe RowShare::First(int worker) const {
  const std::uint64_t rows = workers_[worker].rows.load(std::memory_order_relaxed);
  return {Next(rows), End(rows)};
}

bool RowShare::Begin(int worker, std::int32_t row) {
  std::atomic<std::uint64_t>& mine = workers_[worker].rows;
  std::uint64_t rows = mine.load(std::memory_order_relaxed);
  while (row < End(rows)) {
    // A failed exchange reloads `rows`, so the loop tests `row` again against an end that Take may
    // have lowered.
    if (mine.compare_exchange_weak(rows, Packed(row + 1, End(rows)), std::memory_order_relaxed))
      return true;
  }
  return false;
}

RowShare::Stripe RowShare::Take(int worker) {
  std::atomic<std::uint64_t>& other = workers_[1 - worker].rows;
  std::uint64_t rows = other.load(std::memory_order_relaxed);
  while (End(rows) - Next(rows) >= least_taken_) {
    // With rows 10 to 16 left (end 17), middle is 13: the other keeps 10 to 12 and this worker
    // gets 13 to 16.
    const std::int32_t middle = Next(rows) + (End(rows) - Next(rows)) / 2;
    if (other.compare_exchange_weak(rows, Packed(Next(rows), middle), std::memory_order_relaxed)) {
      // A plain store will do: this worker's range is empty until now, so the other's Take fails
      // its size test and never exchanges this word.
      workers_[worker].rows.store(Packed(middle, End(rows)), std::memory_order_relaxed);
      return {middle, End(rows)};
    }
  }
  return {};
}

}  // namespace zorven
