/*
 * Checks the bitmap's two searches, lowest set slot and lowest clear slot, first with hand-made
 * fills around the 64-slot word boundary, then against a std::set. In the random test each change
 * goes to both the bitmap and the set, so the set's first element and a plain scan for its first
 * gap give the expected answers. Growth happens between those changes, so slots set before a Grow
 * are still checked after it.
 */
#include "engine/occupancy_bitmap.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace zorven {
namespace {

// The scan stops at the first gap, so it stays short while the members are dense from slot 0.
std::int64_t LowestAbsent(const std::set<std::int64_t>& members, std::int64_t size) {
  for (std::int64_t i = 0; i < size; ++i) {
    if (!members.contains(i)) return i;
  }
  return OccupancyBitmap::kNone;
}

TEST(OccupancyBitmapTest, NewBitmapHasNoMembersAndAWordOfRoom) {
  OccupancyBitmap bits;
  EXPECT_EQ(bits.Size(), 64);
  EXPECT_EQ(bits.FindFirstSet(), OccupancyBitmap::kNone);
  EXPECT_EQ(bits.FindFirstClear(), 0);
  for (int i = 0; i < 64; ++i)
    bits.Set(i);
  EXPECT_EQ(bits.FindFirstClear(), OccupancyBitmap::kNone);
  // Asking for 65 slots gives two whole words, 128; the first 64 stay set, so the lowest clear
  // slot is 64.
  bits.Grow(65);
  EXPECT_EQ(bits.Size(), 128);
  EXPECT_EQ(bits.FindFirstClear(), 64);
  bits.Clear();
  EXPECT_EQ(bits.FindFirstSet(), OccupancyBitmap::kNone);
}

TEST(OccupancyBitmapTest, FullBitmapReportsNoClearSlot) {
  OccupancyBitmap bits;
  bits.Grow(128);
  for (int i = 0; i < 128; ++i)
    bits.Set(i);
  EXPECT_EQ(bits.FindFirstClear(), OccupancyBitmap::kNone);
  bits.Reset(77);
  EXPECT_EQ(bits.FindFirstClear(), 77);
  EXPECT_EQ(bits.FindFirstSet(), 0);
}

// Sizes that need two, three and four summary levels; membership kept dense near the bottom, the
// way the seed store uses it, plus scattered members high up.
TEST(OccupancyBitmapTest, AgreesWithASetThroughGrowthAcrossLevels) {
  // The fixed seed makes a failing step repeatable.
  std::mt19937 random(7);
  for (const std::int64_t size : {4096, 300000, 17000000}) {
    OccupancyBitmap bits;
    std::set<std::int64_t> members;
    bits.Grow(64);
    for (int step = 0; step < 30000; ++step) {
      // Sizes go 64, 512 at step 0, 4096 at step 5000 and so on, until the cap.
      if (step % 5000 == 0) bits.Grow(std::min<std::int64_t>(bits.Size() * 8, size));
      const int action = std::uniform_int_distribution<int>(0, 9)(random);
      if (action < 5) {
        const std::int64_t slot = bits.FindFirstClear();
        ASSERT_EQ(slot, LowestAbsent(members, bits.Size()));
        if (slot == OccupancyBitmap::kNone) continue;
        bits.Set(slot);
        members.insert(slot);
      } else if (action < 8) {
        const std::int64_t slot = bits.FindFirstSet();
        ASSERT_EQ(slot, members.empty() ? OccupancyBitmap::kNone : *members.begin());
        if (slot == OccupancyBitmap::kNone) continue;
        bits.Reset(slot);
        members.erase(slot);
      } else {
        // One step in five toggles a slot anywhere in the range, which leaves gaps low down and
        // members high up.
        const auto slot = std::uniform_int_distribution<std::int64_t>(0, bits.Size() - 1)(random);
        if (members.contains(slot)) {
          bits.Reset(slot);
          members.erase(slot);
        } else {
          bits.Set(slot);
          members.insert(slot);
        }
        ASSERT_EQ(bits.Test(slot), members.contains(slot));
      }
    }
  }
}

}  // namespace
}  // namespace zorven
