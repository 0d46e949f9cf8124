#include "engine/seed_fill_dry_run.h"

#include <gtest/gtest.h>

#include "preview_pictures.h"
#include "reference_seed_fill.h"
#include "text_picture.h"

namespace zorven {
namespace {

using test_support::FillMoves;
using test_support::FirstDifference;

// Depths at which something changes on most pictures, and the ends.
constexpr std::int32_t kDepths[] = {1, 2, 3, 5, 8, 12, 20, 33, 60, 100, 180, 255, 256};

TEST(SeedFillDryRunTest, MovesWhatTheFillMovesOnEveryPicture) {
  for (const auto& c : test_support::PreviewCases()) {
    for (const std::int32_t depth : kDepths) {
      SCOPED_TRACE(::testing::Message() << c.name << " at depth " << depth);
      const auto run = DryRunSeedFill(c.picture, c.pick, depth);
      ASSERT_TRUE(run.has_value());
      ASSERT_EQ(FirstDifference(run->moved, FillMoves(c.picture, c.pick, depth)), "");
    }
  }
}

// The drops counted by the store against the plain table scanned from slot 0, which drops a put
// when every slot is taken. The columns one pixel wide make it drop.
TEST(SeedFillDryRunTest, CountsTheSeedsThatThePlainTableDrops) {
  bool dropped_somewhere = false;
  for (const auto& c : test_support::PreviewCases()) {
    if (c.picture.PixelCount() > 3000) continue;  // the plain table is slow
    for (const std::int32_t depth : kDepths) {
      SCOPED_TRACE(::testing::Message() << c.name << " at depth " << depth);
      Picture source = c.picture, result(c.picture.Width(), c.picture.Height());
      test_support::ReferenceSeedFill reference;
      reference.RunSeedFill(source, result, c.pick.X, c.pick.Y, depth);
      const auto run = DryRunSeedFill(c.picture, c.pick, depth);
      ASSERT_TRUE(run.has_value());
      EXPECT_EQ(run->dropped_seeds, static_cast<std::int64_t>(reference.Store.Dropped));
      dropped_somewhere |= run->dropped_seeds > 0;
    }
  }
  EXPECT_TRUE(dropped_somewhere);
}

TEST(SeedFillDryRunTest, PickOutsideMovesNothingAndAnEmptyPickMovesWhatTheFillMoves) {
  const Picture picture = test_support::PictureFromText({"e.e"});
  for (const Point pick : {Point{-1, -2}, Point{3, 0}, Point{1, 0}}) {
    SCOPED_TRACE(::testing::Message() << pick.X << "," << pick.Y);
    const auto run = DryRunSeedFill(picture, pick, 60);
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(FirstDifference(run->moved, FillMoves(picture, pick, 60)), "");
    EXPECT_EQ(run->moved.Count(), pick.X == 1 ? 1 : 0);  // from EmptyColor: the pixel on its left
  }
}

// The run reads the picture only: a copy that shares its pixels keeps sharing them.
TEST(SeedFillDryRunTest, WritesNoPicture) {
  const Picture picture = test_support::PictureFromText({"aab", "abb"});
  const Picture shared = picture;
  const auto run = DryRunSeedFill(picture, {0, 0}, 10);
  ASSERT_TRUE(run.has_value());
  EXPECT_EQ(run->moved.Count(), 3);
  EXPECT_TRUE(picture.SharesPixelsWith(shared));
  EXPECT_EQ(test_support::TextFromPicture(picture), (std::vector<std::string>{"aab", "abb"}));
}

// A comb of teeth one pixel wide: a pass for every pixel, so that the run looks at the stop
// request many times.
TEST(SeedFillDryRunTest, StopsWhenAskedTo) {
  Picture picture(400, 300);
  for (std::int32_t y = 0; y < 300; ++y) {
    for (std::int32_t x = 0; x < 400; ++x)
      picture.SetPixel(x, y, x % 2 == 0 || y == 299 ? Rgb(90, 90, 90) : Rgb(10, 10, 10));
  }
  std::stop_source stop;
  ASSERT_TRUE(DryRunSeedFill(picture, {0, 0}, 12, stop.get_token()).has_value());
  stop.request_stop();
  EXPECT_FALSE(DryRunSeedFill(picture, {0, 0}, 12, stop.get_token()).has_value());
}

}  // namespace
}  // namespace zorven
