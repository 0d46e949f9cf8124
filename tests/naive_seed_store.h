#pragma once

// The seed store exactly as a plain table scanned from slot 0 on every put and take: the model
// that the fast store and fill are checked against.

#include <cstdint>
#include <vector>

namespace zorven::test_support {

struct NaiveSeedStore {
  std::vector<std::int32_t> SeedX, SeedY;
  std::int32_t TakenX = 0, TakenY = 0;
  bool SeedFound = false;
  std::size_t Dropped = 0;  // puts into a full table

  void Reset(std::size_t capacity) {
    SeedX.assign(capacity, -5);
    SeedY.assign(capacity, -5);
    Dropped = 0;
  }
  void PutSeed(std::int32_t x, std::int32_t y) {
    for (std::size_t i = 0; i < SeedX.size(); ++i) {
      if (SeedX[i] < -3 && SeedY[i] < -3) {
        SeedX[i] = x;
        SeedY[i] = y;
        return;
      }
    }
    ++Dropped;
  }
  void TakeSeed() {
    SeedFound = false;
    for (std::size_t i = 0; i < SeedX.size(); ++i) {
      if (SeedX[i] >= 0) {
        TakenX = SeedX[i];
        TakenY = SeedY[i];
        SeedX[i] = -5;
        SeedY[i] = -5;
        SeedFound = true;
        return;
      }
    }
  }
};

}  // namespace zorven::test_support
