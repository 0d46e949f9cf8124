/*
 * Checks a store of seed positions whose slots are filled and emptied lowest first. Reset sets the
 * capacity, PutSeed writes to the lowest free slot or drops the seed when none is left, and
 * TakeSeed frees the lowest occupied slot and reports through SeedFound, TakenX and TakenY. Small
 * cases pin the edges, and a long random run then gives the store and a plain table the same calls
 * and compares them slot by slot.
 */
#include "engine/seed_store.h"

#include <gtest/gtest.h>

#include <random>

#include "naive_seed_store.h"

namespace zorven {
namespace {

// Free slots are compared too, so both sides must mark them alike. The model's size sets the
// range, so both need a Reset to the same capacity first.
void ExpectSameSlots(const SeedStore& store, const test_support::NaiveSeedStore& model) {
  for (std::size_t i = 0; i < model.SeedX.size(); ++i) {
    const Point slot = store.Slot(static_cast<std::int64_t>(i));
    ASSERT_EQ(slot.X, model.SeedX[i]) << "slot " << i;
    ASSERT_EQ(slot.Y, model.SeedY[i]) << "slot " << i;
  }
}

TEST(SeedStoreTest, OneSlotStoreGivesBackItsSeedAndThenNothing) {
  SeedStore store;
  store.Reset(1);
  store.PutSeed(0, 0);
  store.PutSeed(7, 7);  // full: dropped
  store.TakeSeed();
  EXPECT_TRUE(store.SeedFound);
  EXPECT_EQ(store.TakenX, 0);
  EXPECT_EQ(store.TakenY, 0);
  store.TakeSeed();
  EXPECT_FALSE(store.SeedFound);
}

TEST(SeedStoreTest, SeedInTheLastSlotIsTakenAfterAllLowerOnes) {
  SeedStore store;
  store.Reset(4);
  for (int i = 0; i < 4; ++i)
    store.PutSeed(i, 10 + i);
  EXPECT_EQ(store.Slot(3), (Point{3, 13}));
  std::vector<Point> taken;
  // SeedFound speaks of the latest take, so one take comes before the first test, and the take
  // that finds nothing ends the loop before a stale position is pushed.
  for (store.TakeSeed(); store.SeedFound; store.TakeSeed()) {
    taken.push_back({store.TakenX, store.TakenY});
  }
  EXPECT_EQ(taken, (std::vector<Point>{{0, 10}, {1, 11}, {2, 12}, {3, 13}}));
}

TEST(SeedStoreTest, PutIntoAFullStoreChangesNoSlot) {
  SeedStore store;
  store.Reset(3);
  store.PutSeed(1, 1);
  store.PutSeed(2, 2);
  store.PutSeed(3, 3);
  store.PutSeed(4, 4);
  EXPECT_EQ(store.Count(), 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(store.Slot(i), (Point{i + 1, i + 1}));
  for (int i = 1; i <= 3; ++i) {
    store.TakeSeed();
    EXPECT_EQ(store.TakenX, i);
  }
  store.TakeSeed();
  EXPECT_FALSE(store.SeedFound);
}

TEST(SeedStoreTest, TakenSlotIsFreeAndFirstCandidateForTheNextPut) {
  SeedStore store;
  store.Reset(10);
  store.PutSeed(5, 6);
  store.PutSeed(7, 8);
  store.TakeSeed();
  EXPECT_EQ(store.Slot(0), (Point{SeedStore::kFree, SeedStore::kFree}));
  // Slot 1 still holds (7, 8) and slots 2 to 9 are free as well, yet the put must go back to slot
  // 0.
  store.PutSeed(9, 9);
  EXPECT_EQ(store.Slot(0), (Point{9, 9}));
  // Neither FIFO nor LIFO: the seed put last is taken first because it sits in slot 0.
  store.TakeSeed();
  EXPECT_EQ(store.TakenX, 9);
}

TEST(SeedStoreTest, TakesOnAnEmptyStoreKeepTheLastTakenPosition) {
  SeedStore store;
  store.Reset(5);
  store.PutSeed(3, 4);
  store.TakeSeed();
  store.TakeSeed();
  EXPECT_FALSE(store.SeedFound);
  store.TakeSeed();
  EXPECT_FALSE(store.SeedFound);
  EXPECT_EQ(store.TakenX, 3);
  EXPECT_EQ(store.TakenY, 4);
}

TEST(SeedStoreTest, ZeroCapacityDropsEverySeed) {
  SeedStore store;
  store.Reset(0);
  store.PutSeed(1, 1);
  store.TakeSeed();
  EXPECT_FALSE(store.SeedFound);
}

TEST(SeedStoreTest, ResetEmptiesTheStoreAndForgetsItsDrops) {
  SeedStore store;
  store.Reset(1);
  store.PutSeed(1, 1);
  store.PutSeed(2, 2);
  EXPECT_EQ(store.Dropped(), 1);
  // The seed (1, 1) is still stored here, so the take below would find it if Reset kept old slots.
  store.Reset(8);
  EXPECT_EQ(store.Dropped(), 0);
  store.TakeSeed();
  EXPECT_FALSE(store.SeedFound);
  EXPECT_EQ(store.Count(), 0);
}

// Random runs of puts and takes against the plain table, through the store's growth and up to
// being full, for capacities on both sides of the bitmap's word and level sizes.
TEST(SeedStoreTest, FollowsThePlainTableSlotForSlot) {
  std::mt19937 random(12345);
  for (const std::size_t capacity : {1u, 2u, 63u, 64u, 65u, 300u, 5000u}) {
    SeedStore store;
    test_support::NaiveSeedStore model;
    store.Reset(static_cast<std::int64_t>(capacity));
    model.Reset(capacity);
    for (int step = 0; step < 20000; ++step) {
      // Phases that mostly put and phases that mostly take, so the store fills up and drains.
      const bool put_phase = (step / 700) % 2 == 0;
      // A put phase gains about 700 x (0.8 - 0.2) = 420 seeds, enough to fill the capacities up to
      // 300.
      const bool put = std::uniform_int_distribution<int>(0, 9)(random) < (put_phase ? 8 : 2);
      if (put) {
        const auto x = std::uniform_int_distribution<std::int32_t>(0, 1000)(random);
        // The step as Y makes each seed unique, so a seed in the wrong slot shows even when X
        // repeats.
        store.PutSeed(x, step);
        model.PutSeed(x, step);
      } else {
        store.TakeSeed();
        model.TakeSeed();
        ASSERT_EQ(store.SeedFound, model.SeedFound);
        ASSERT_EQ(store.TakenX, model.TakenX);
        ASSERT_EQ(store.TakenY, model.TakenY);
      }
      if (step % 997 == 0) ExpectSameSlots(store, model);
    }
    // The last check in the loop falls on step 19940; this one covers the 59 steps after it.
    ExpectSameSlots(store, model);
    EXPECT_EQ(store.Dropped(), static_cast<std::int64_t>(model.Dropped));
  }
}

}  // namespace
}  // namespace zorven
