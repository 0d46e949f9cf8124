#pragma once

#include <cstdint>
#include <vector>

#include "occupancy_bitmap.h"
#include "point.h"

namespace zorven {

// The table of positions that the seed fill still has to visit.
//
// Its observable order is that of a table of `capacity` slots scanned from slot 0: a put takes the
// lowest free slot (and is dropped without notice when every slot is occupied), a take empties the
// lowest occupied one. So it is neither first-in-first-out nor last-in-first-out, and the same
// position may be held more than once.
//
// Puts and takes find their slot through an occupancy bitmap instead of scanning, and the slot
// arrays grow with the slots in use: a put lands in the lowest free slot, so the highest occupied
// slot is always below the largest number of seeds held at once.
//
// Slot 0 is kept on its own. A take empties the lowest occupied slot, so right after it every slot
// up to that one is free, and the next put lands in slot 0: in a fill, the first seed that each
// pass stores is the very next one taken. Those put-take pairs never touch the bitmap.
class SeedStore {
 public:
  // The value of both coordinates in a free slot.
  static constexpr std::int32_t kFree = -5;

  // Sizes the store to `capacity` slots (one per pixel of the picture a run reads), all free.
  void Reset(std::int64_t capacity);

  // x and y are 0 or more (a position inside the picture).
  void PutSeed(std::int32_t x, std::int32_t y) {
    if (count_ >= capacity_) {  // full: the seed is dropped
      ++dropped_;
      return;
    }
    ++count_;
    if (!front_used_) {
      front_used_ = true;
      front_ = {x, y};
      return;
    }
    std::int64_t i = occupied_.FindFirstClear();
    if (i == OccupancyBitmap::kNone) i = Grow();
    occupied_.Set(i);
    SeedX[static_cast<std::size_t>(i)] = x;
    SeedY[static_cast<std::size_t>(i)] = y;
  }

  // Takes the seed of the lowest occupied slot into TakenX and TakenY and sets SeedFound; on an
  // empty store SeedFound becomes false and TakenX and TakenY keep their values.
  void TakeSeed() {
    if (front_used_) {
      front_used_ = false;
      TakenX = front_.X;
      TakenY = front_.Y;
    } else {
      const std::int64_t i = occupied_.FindFirstSet();
      if (i == OccupancyBitmap::kNone) {
        SeedFound = false;
        return;
      }
      occupied_.Reset(i);
      TakenX = SeedX[static_cast<std::size_t>(i)];
      TakenY = SeedY[static_cast<std::size_t>(i)];
    }
    --count_;
    SeedFound = true;
  }

  std::int32_t TakenX = 0;
  std::int32_t TakenY = 0;
  bool SeedFound = false;

  std::int64_t Capacity() const { return capacity_; }
  std::int64_t Count() const { return count_; }
  // Seeds dropped by puts into the full store since the last Reset: while it is 0, every seed
  // a run stored was visited.
  std::int64_t Dropped() const { return dropped_; }
  // Slot i as the table holds it: (kFree, kFree) when free.
  Point Slot(std::int64_t i) const;

 private:
  // Makes room past the slots held so far, every one of which is occupied; returns the first new
  // slot's index in the arrays.
  std::int64_t Grow();

  std::int64_t capacity_ = 0;
  std::int64_t count_ = 0;
  std::int64_t dropped_ = 0;
  bool front_used_ = false;  // slot 0
  Point front_;
  // Slot i + 1 at index i while bit i of occupied_ is set; what a free slot's entry holds does
  // not matter.
  std::vector<std::int32_t> SeedX;
  std::vector<std::int32_t> SeedY;
  OccupancyBitmap occupied_;
};

}  // namespace zorven
