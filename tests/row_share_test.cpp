#include "engine/cutout/row_share.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace zorven {
namespace {

TEST(RowShareTest, TwoWorkersStartWithTheHalvesAndOneWithEveryRow) {
  const RowShare two(101, true, 8);
  EXPECT_EQ(two.First(0).begin, 0);
  EXPECT_EQ(two.First(0).end, 50);
  EXPECT_EQ(two.First(1).begin, 50);
  EXPECT_EQ(two.First(1).end, 101);
  const RowShare one(101, false, 8);
  EXPECT_EQ(one.First(0).end, 101);
  EXPECT_TRUE(one.First(1).IsEmpty());
}

TEST(RowShareTest, ATakenHalfIsNoLongerTheOthersToBegin) {
  RowShare share(100, true, 8);
  for (std::int32_t row = 50; row < 60; ++row)
    ASSERT_TRUE(share.Begin(1, row));
  for (std::int32_t row = 0; row < 50; ++row)
    ASSERT_TRUE(share.Begin(0, row));
  EXPECT_FALSE(share.Begin(0, 50));
  // Rows 60 .. 99 are not begun: worker 0 takes 80 .. 99.
  const RowShare::Stripe taken = share.Take(0);
  EXPECT_EQ(taken.begin, 80);
  EXPECT_EQ(taken.end, 100);
  EXPECT_TRUE(share.Begin(1, 79));
  EXPECT_FALSE(share.Begin(1, 80));
  // And worker 1, its rows done, takes back the bottom half of the taken rows.
  EXPECT_TRUE(share.Begin(0, 80));
  const RowShare::Stripe back = share.Take(1);
  EXPECT_EQ(back.begin, 90);
  EXPECT_EQ(back.end, 100);
  EXPECT_FALSE(share.Begin(0, 90));
}

TEST(RowShareTest, TooFewRowsLeftAreNotTaken) {
  RowShare share(100, true, 8);
  for (std::int32_t row = 50; row < 93; ++row)
    ASSERT_TRUE(share.Begin(1, row));
  EXPECT_TRUE(share.Take(0).IsEmpty());  // 7 rows left
  EXPECT_TRUE(share.Begin(1, 93));
}

// Worker 1 stalls on its first row until worker 0, its own rows done, has taken some of worker 1's
// or has stopped (a stall, not a slow loop, so that no scheduling can keep worker 0 from taking),
// and then runs slower than worker 0, so that rows keep changing hands; every row is still done
// exactly once, and each stripe's rows in order.
TEST(RowShareTest, EveryRowIsDoneOnceByTwoWorkersOfUnevenSpeed) {
  constexpr std::int32_t kHeight = 20000;
  for (int run = 0; run < 20; ++run) {
    RowShare share(kHeight, true, 2);
    std::vector<std::atomic<int>> done(kHeight);
    std::atomic<int> taken_by_0{0};
    std::atomic<bool> stopped_0{false};
    const auto work = [&](int worker) {
      for (RowShare::Stripe stripe = share.First(worker); !stripe.IsEmpty();
           stripe = share.Take(worker)) {
        for (std::int32_t row = stripe.begin; row < stripe.end && share.Begin(worker, row); ++row) {
          done[static_cast<std::size_t>(row)].fetch_add(1);
          if (worker == 0 && row >= kHeight / 2) taken_by_0.fetch_add(1);
          if (worker == 1 && row == kHeight / 2)
            while (taken_by_0.load() == 0 && !stopped_0.load())
              std::this_thread::yield();
          volatile int spin = 0;
          for (int i = 0; i < (worker == 1 ? 200 : 0); ++i)
            spin = spin + i;
        }
      }
    };
    std::thread second(work, 1);
    work(0);
    stopped_0.store(true);
    second.join();
    for (std::int32_t row = 0; row < kHeight; ++row)
      ASSERT_EQ(done[static_cast<std::size_t>(row)].load(), 1) << "row " << row;
    EXPECT_GT(taken_by_0.load(), 0);
  }
}

}  // namespace
}  // namespace zorven
