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
class SeedStore {
 public:
  // The value of both coordinates in a free slot.
  static constexpr std::int32_t kFree = -5;

  // Sizes the store to `capacity` slots (one per pixel of the picture a run reads), all free.
  void Reset(std::int64_t capacity);

  void PutSeed(std::int32_t x, std::int32_t y);
  // Takes the seed of the lowest occupied slot into TakenX and TakenY and sets SeedFound; on an
  // empty store SeedFound becomes false and TakenX and TakenY keep their values.
  void TakeSeed();

  std::int32_t TakenX = 0;
  std::int32_t TakenY = 0;
  bool SeedFound = false;

  std::int64_t Capacity() const { return capacity_; }
  std::int64_t Count() const { return count_; }
  // Slot i as the table holds it: (kFree, kFree) when free.
  Point Slot(std::int64_t i) const;

 private:
  std::int64_t capacity_ = 0;
  std::int64_t count_ = 0;
  std::vector<std::int32_t> SeedX;  // slots past the end of these are free
  std::vector<std::int32_t> SeedY;
  OccupancyBitmap occupied_;
};

}  // namespace zorven
