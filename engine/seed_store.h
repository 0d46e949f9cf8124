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
    if (count_ >= capacity_) return;  // full: the seed is dropped
    ++count_;
    if (front_used_) {
      PutBehindFront(x, y);
      return;
    }
    front_used_ = true;
    front_ = {x, y};
  }

  // Takes the seed of the lowest occupied slot into TakenX and TakenY and sets SeedFound; on an
  // empty store SeedFound becomes false and TakenX and TakenY keep their values.
  void TakeSeed() {
    if (!front_used_) {
      TakeBehindFront();
      return;
    }
    TakenX = front_.X;
    TakenY = front_.Y;
    front_used_ = false;
    front_ = {kFree, kFree};
    --count_;
    SeedFound = true;
  }

  std::int32_t TakenX = 0;
  std::int32_t TakenY = 0;
  bool SeedFound = false;

  std::int64_t Capacity() const { return capacity_; }
  std::int64_t Count() const { return count_; }
  // Slot i as the table holds it: (kFree, kFree) when free.
  Point Slot(std::int64_t i) const;

 private:
  void PutBehindFront(std::int32_t x, std::int32_t y);
  void TakeBehindFront();

  std::int64_t capacity_ = 0;
  std::int64_t count_ = 0;
  bool front_used_ = false;  // slot 0
  Point front_{kFree, kFree};
  std::vector<std::int32_t> SeedX;  // slot i + 1 at index i; slots past the end are free
  std::vector<std::int32_t> SeedY;
  OccupancyBitmap occupied_;        // bit i for slot i + 1
};

}  // namespace zorven
