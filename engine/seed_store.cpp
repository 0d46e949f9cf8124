#include "seed_store.h"

#include <algorithm>

namespace zorven {

void SeedStore::Reset(std::int64_t capacity) {
  capacity_ = std::max<std::int64_t>(capacity, 0);
  count_ = 0;
  front_used_ = false;
  front_ = {kFree, kFree};
  occupied_.Clear();
  SeedX.assign(static_cast<std::size_t>(occupied_.Size()), kFree);
  SeedY.assign(static_cast<std::size_t>(occupied_.Size()), kFree);
  SeedX.shrink_to_fit();
  SeedY.shrink_to_fit();
}

void SeedStore::PutBehindFront(std::int32_t x, std::int32_t y) {
  std::int64_t slot = occupied_.FindFirstClear();
  if (slot == OccupancyBitmap::kNone) {
    // Every slot held so far is occupied: the lowest free one is the first past them.
    slot = occupied_.Size();
    occupied_.Grow(std::min(std::max<std::int64_t>(2 * slot, 256), capacity_ - 1));
    SeedX.resize(static_cast<std::size_t>(occupied_.Size()), kFree);
    SeedY.resize(static_cast<std::size_t>(occupied_.Size()), kFree);
  }
  occupied_.Set(slot);
  SeedX[static_cast<std::size_t>(slot)] = x;
  SeedY[static_cast<std::size_t>(slot)] = y;
}

void SeedStore::TakeBehindFront() {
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
  if (i == 0) return front_;
  if (i < 1 || i > static_cast<std::int64_t>(SeedX.size())) return {kFree, kFree};
  return {SeedX[static_cast<std::size_t>(i - 1)], SeedY[static_cast<std::size_t>(i - 1)]};
}

}  // namespace zorven
