#include "seed_store.h"

#include <algorithm>

namespace zorven {

void SeedStore::Reset(std::int64_t capacity) {
  capacity_ = std::max<std::int64_t>(capacity, 0);
  count_ = 0;
  SeedX = {};
  SeedY = {};
  occupied_.Clear();
}

void SeedStore::PutSeed(std::int32_t x, std::int32_t y) {
  if (count_ >= capacity_) return;  // full: the seed is dropped
  std::int64_t slot = occupied_.FindFirstClear();
  if (slot == OccupancyBitmap::kNone) {
    // Every slot held so far is occupied: the lowest free one is the first past them.
    slot = occupied_.Size();
    occupied_.Grow(std::min(std::max<std::int64_t>(2 * slot, 256), capacity_));
    SeedX.resize(static_cast<std::size_t>(occupied_.Size()), kFree);
    SeedY.resize(static_cast<std::size_t>(occupied_.Size()), kFree);
  }
  occupied_.Set(slot);
  SeedX[static_cast<std::size_t>(slot)] = x;
  SeedY[static_cast<std::size_t>(slot)] = y;
  ++count_;
}

void SeedStore::TakeSeed() {
  SeedFound = false;
  const std::int64_t slot = occupied_.FindFirstSet();
  if (slot == OccupancyBitmap::kNone) return;
  const auto i = static_cast<std::size_t>(slot);
  TakenX = SeedX[i];
  TakenY = SeedY[i];
  SeedX[i] = kFree;
  SeedY[i] = kFree;
  occupied_.Reset(slot);
  --count_;
  SeedFound = true;
}

Point SeedStore::Slot(std::int64_t i) const {
  if (i < 0 || i >= static_cast<std::int64_t>(SeedX.size())) return {kFree, kFree};
  return {SeedX[static_cast<std::size_t>(i)], SeedY[static_cast<std::size_t>(i)]};
}

}  // namespace zorven
