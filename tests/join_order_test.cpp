/*
 * Builds a join order from a depth map for each preview case, in both extraction kinds, and holds
 * it against the map. Plain scans over the map give the expected counts. The full list is checked
 * for size and order first, and then serves as the reference for random ranges of depth. A second
 * test requests a stop before the work begins and expects no order.
 */
#include "engine/preview/join_order.h"

#include <gtest/gtest.h>

#include <random>

#include "preview_pictures.h"

namespace zorven {
namespace {

// A packed pixel has its column in the low 16 bits and its row in the high 16, so comparing packed
// values as numbers sorts by row and then by column: (3, 2) is 2 x 65536 + 3 = 131075.
std::int32_t X(std::uint32_t p) {
  return static_cast<std::int32_t>(p & 0xFFFF);
}
std::int32_t Y(std::uint32_t p) {
  return static_cast<std::int32_t>(p >> 16);
}

// Every joining pixel once, by join depth and then from the top row down and each row from the
// left; a step from any depth to any other finds exactly the pixels between them.
TEST(JoinOrderTest, StepsFindExactlyThePixelsThatJoinOrLeave) {
  std::mt19937 random(6);
  for (const auto& c : test_support::PreviewCases()) {
    for (const auto kind : {ExtractionKind::SeedFill, ExtractionKind::WholeImage}) {
      SCOPED_TRACE(::testing::Message()
                   << c.name << (kind == ExtractionKind::SeedFill ? "" : " whole"));
      const auto map = JoinDepthMap::Build(kind, c.picture, c.pick);
      ASSERT_TRUE(map.has_value());
      const auto order = JoinOrder::Of(*map);
      ASSERT_TRUE(order.has_value());
      std::int64_t joining = 0;
      for (std::int32_t y = 0; y < map->Height(); ++y) {
        for (std::int32_t x = 0; x < map->Width(); ++x)
          joining += map->JoinDepth(x, y) != JoinDepthMap::kNever;
      }
      const auto all = order->JoiningBetween(0, 256);
      ASSERT_EQ(static_cast<std::int64_t>(all.size()), joining);
      ASSERT_EQ(order->Count(), all.size());
      for (std::size_t i = 1; i < all.size(); ++i) {
        const auto before = std::pair{map->JoinDepth(X(all[i - 1]), Y(all[i - 1])), all[i - 1]};
        const auto after = std::pair{map->JoinDepth(X(all[i]), Y(all[i])), all[i]};
        // Strictly less, so a pixel listed twice fails as well as one out of place.
        ASSERT_LT(before, after) << "at " << i;
      }
      for (int step = 0; step < 20; ++step) {
        const auto low = static_cast<std::int32_t>(random() % 257);
        // high lies in low..256. At low = 256 the modulus is 1, which gives an empty range and no
        // division by zero.
        const auto high = low + static_cast<std::int32_t>(random() % (257 - low));
        for (const std::uint32_t p : order->JoiningBetween(low, high)) {
          const std::int32_t depth = map->JoinDepth(X(p), Y(p));
          ASSERT_TRUE(depth > low && depth <= high)
              << depth << " not in (" << low << ", " << high << "]";
        }
        // The loop above can't notice a pixel left out, so the size is compared with a count over
        // the full list.
        std::int64_t between = 0;
        for (const std::uint32_t p : all) {
          const std::int32_t depth = map->JoinDepth(X(p), Y(p));
          between += depth > low && depth <= high;
        }
        ASSERT_EQ(static_cast<std::int64_t>(order->JoiningBetween(low, high).size()), between);
      }
    }
  }
}

TEST(JoinOrderTest, StopsWhenAskedTo) {
  const Picture picture(300, 200);
  const auto map = JoinDepthMap::Build(ExtractionKind::WholeImage, picture, {0, 0});
  ASSERT_TRUE(map.has_value());
  std::stop_source stop;
  stop.request_stop();
  EXPECT_FALSE(JoinOrder::Of(*map, stop.get_token()).has_value());
}

}  // namespace
}  // namespace zorven
