/*
 * Setting up, growing and reading the seed store's slot arrays; the puts and takes themselves are
 * inline in the header. Slot 0 lives apart, so slot i of the table is entry i - 1 here.
 */
#include "seed_store.h"

#include <algorithm>

namespace zorven {

void SeedStore::Reset(std::int64_t capacity) {
  capacity_ = std::max<std::int64_t>(capacity, 0);
  count_ = 0;
  dropped_ = 0;
  front_used_ = false;
  occupied_.Clear();
  SeedX.assign(static_cast<std::size_t>(occupied_.Size()), kFree);
  SeedY.assign(static_cast<std::size_t>(occupied_.Size()), kFree);
  SeedX.shrink_to_fit();
  SeedY.shrink_to_fit();
}

std::int64_t SeedStore::Grow() {
  const std::int64_t first_new = occupied_.Size();
  // Doubling, but never past the capacity: slot 0 is the front, so the arrays hold capacity - 1.
  occupied_.Grow(std::min(std::max<std::int64_t>(2 * first_new, 256), capacity_ - 1));
  SeedX.resize(static_cast<std::size_t>(occupied_.Size()), kFree);
  SeedY.resize(static_cast<std::size_t>(occupied_.Size()), kFree);
  return first_new;
}

Point SeedStore::Slot(std::int64_t i) const {
  if (i == 0) return front_used_ ? front_ : Point{kFree, kFree};
  if (i < 1 || i > occupied_.Size() || !occupied_.Test(i - 1)) return {kFree, kFree};
  return {SeedX[static_cast<std::size_t>(i - 1)], SeedY[static_cast<std::size_t>(i - 1)]};
}

}  // namespace zorven
