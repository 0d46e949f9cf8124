#include "engine/preview/join_depth_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "bench/picture_generator.h"
#include "engine/seed_fill_dry_run.h"
#include "preview_pictures.h"
#include "text_picture.h"

namespace zorven {
namespace {

using test_support::FirstDifference;
using test_support::MaskOf;
using test_support::PictureFromText;

// Colours by their largest channel difference from 'r'.
const test_support::Legend& Legend() {
  static const test_support::Legend legend = {
      {'.', EmptyColor},         {'r', Rgb(100, 100, 100)}, {'1', Rgb(101, 100, 99)},
      {'3', Rgb(100, 103, 100)}, {'9', Rgb(91, 100, 109)},  {'z', Rgb(100, 100, 0)},
      {'#', Rgb(0, 0, 0)},       {'w', Rgb(255, 255, 254)},
  };
  return legend;
}

std::vector<std::int32_t> JoinDepths(const JoinDepthMap& map) {
  std::vector<std::int32_t> depths;
  for (std::int32_t y = 0; y < map.Height(); ++y) {
    for (std::int32_t x = 0; x < map.Width(); ++x)
      depths.push_back(map.JoinDepth(x, y));
  }
  return depths;
}

// A picture with two ways to the '3's at the top right: past the '9's, and the long way round
// past '1' and the '3's below, on which no difference exceeds 3.
const std::vector<std::string> kTwoWays = {"r9933.", "1z.3.r", "333r.r"};

// The seed fill: the largest difference along the best path, plus one, so the '3's at the top
// right join at 4 the long way round. What EmptyColor cuts off never joins, not even the pick
// point's own colour.
TEST(JoinDepthMapTest, SeedFillJoinDepthsOfASmallPicture) {
  const auto map =
      JoinDepthMap::Build(ExtractionKind::SeedFill, PictureFromText(kTwoWays, Legend()), {0, 0});
  ASSERT_TRUE(map.has_value());
  EXPECT_TRUE(map->Exact());
  EXPECT_EQ(JoinDepths(*map), (std::vector<std::int32_t>{1, 10, 10, 4, 4, 0,  //
                                                         2, 101, 0, 4, 0, 0,  //
                                                         4, 4, 4, 4, 0, 0}));
}

// The whole-image move: each pixel's own largest difference, at least 1, wherever it lies.
TEST(JoinDepthMapTest, WholeImageJoinDepthsOfASmallPicture) {
  const auto map =
      JoinDepthMap::Build(ExtractionKind::WholeImage, PictureFromText(kTwoWays, Legend()), {0, 0});
  ASSERT_TRUE(map.has_value());
  EXPECT_EQ(JoinDepths(*map), (std::vector<std::int32_t>{1, 9, 9, 3, 3, 0,    //
                                                         1, 100, 0, 3, 0, 1,  //
                                                         3, 3, 3, 1, 0, 1}));
}

// From black, a colour 255 away joins the fill only at 256, and so does what lies behind it;
// the whole-image move takes it at 255 already.
TEST(JoinDepthMapTest, ColoursFarthestFromThePickJoinAtTheDeepestDepth) {
  const Picture picture = PictureFromText({"#w#", "..#"}, Legend());
  const auto fill = JoinDepthMap::Build(ExtractionKind::SeedFill, picture, {0, 0});
  const auto whole = JoinDepthMap::Build(ExtractionKind::WholeImage, picture, {0, 0});
  ASSERT_TRUE(fill.has_value() && whole.has_value());
  EXPECT_EQ(JoinDepths(*fill), (std::vector<std::int32_t>{1, 256, 256, 0, 0, 256}));
  EXPECT_EQ(JoinDepths(*whole), (std::vector<std::int32_t>{1, 255, 1, 0, 0, 1}));
}

// Every picture of the table at every depth: the thresholds move what the seed fill moves
// wherever its store drops no seed (the dry run says), and what the whole-image move moves.
TEST(JoinDepthMapTest, ThresholdsMoveWhatTryAgainMoves) {
  bool dropped_somewhere = false;
  for (const auto& c : test_support::PreviewCases()) {
    const auto fill = JoinDepthMap::Build(ExtractionKind::SeedFill, c.picture, c.pick);
    const auto whole = JoinDepthMap::Build(ExtractionKind::WholeImage, c.picture, c.pick);
    ASSERT_TRUE(fill.has_value() && whole.has_value());
    ASSERT_TRUE(fill->Exact()) << c.name;
    const std::int32_t w = c.picture.Width(), h = c.picture.Height();
    const std::int32_t step = c.picture.PixelCount() > 10000 ? 7 : 1;
    for (std::int32_t depth = 1; depth <= 256; depth += depth >= 250 ? 1 : step) {
      SCOPED_TRACE(::testing::Message() << c.name << " at depth " << depth);
      const auto run = DryRunSeedFill(c.picture, c.pick, depth);
      ASSERT_TRUE(run.has_value());
      if (run->dropped_seeds == 0) {
        ASSERT_EQ(FirstDifference(MaskOf(fill->MovedAt(depth), w, h), run->moved), "");
      } else {
        dropped_somewhere = true;
      }
      ASSERT_EQ(FirstDifference(MaskOf(whole->MovedAt(depth), w, h),
                                test_support::WholeImageMoves(c.picture, c.pick, depth)),
                "");
    }
  }
  EXPECT_TRUE(dropped_somewhere);  // the table has pictures that make the store drop seeds
}

// Noise in widths on both sides of the word sizes, picked anywhere.
TEST(JoinDepthMapTest, ThresholdsHoldInEveryWidth) {
  std::mt19937 random(8);
  for (const std::int32_t w : {1, 2, 31, 63, 64, 65, 127, 129, 200}) {
    const std::int32_t h = 1 + static_cast<std::int32_t>(random() % 9);
    Picture picture(w, h);
    for (std::int32_t y = 0; y < h; ++y) {
      for (std::int32_t x = 0; x < w; ++x) {
        const auto v = static_cast<int>(random() % 40);
        picture.SetPixel(x, y, v == 0 ? EmptyColor : Rgb(100 + v, 100 - v / 2, 100));
      }
    }
    const Point pick{static_cast<std::int32_t>(random() % w),
                     static_cast<std::int32_t>(random() % h)};
    if (picture.Pixel(pick.X, pick.Y) == EmptyColor) picture.SetPixel(pick.X, pick.Y, Rgb(1, 2, 3));
    const auto map = JoinDepthMap::Build(ExtractionKind::SeedFill, picture, pick);
    ASSERT_TRUE(map.has_value());
    for (std::int32_t depth = 1; depth <= 256; depth += 3) {
      SCOPED_TRACE(::testing::Message() << "width " << w << " at depth " << depth);
      const auto run = DryRunSeedFill(picture, pick, depth);
      ASSERT_TRUE(run.has_value());
      if (run->dropped_seeds != 0) continue;
      ASSERT_EQ(FirstDifference(MaskOf(map->MovedAt(depth), w, h), run->moved), "");
    }
  }
}

// From an EmptyColor pick point the fill's passes reach pixels that no depth describes, so only
// the dry run tells; the whole-image move moves nothing from there.
TEST(JoinDepthMapTest, FromAnEmptyPickPoint) {
  const Picture picture = PictureFromText({"ww.w", "wwww"}, Legend());
  const auto fill = JoinDepthMap::Build(ExtractionKind::SeedFill, picture, {2, 0});
  const auto whole = JoinDepthMap::Build(ExtractionKind::WholeImage, picture, {2, 0});
  ASSERT_TRUE(fill.has_value() && whole.has_value());
  EXPECT_FALSE(fill->Exact());
  EXPECT_TRUE(whole->Exact());
  EXPECT_EQ(JoinDepths(*whole), std::vector<std::int32_t>(8, JoinDepthMap::kNever));
}

// A pick point outside moves nothing by the fill; the whole-image move takes the colour read
// outside the picture, which is white in its channels, as its reference.
TEST(JoinDepthMapTest, FromAPickPointOutside) {
  const Picture picture = PictureFromText({"wr", "w9"}, Legend());
  for (const Point pick : {Point{-1, -2}, Point{2, 0}}) {
    const auto fill = JoinDepthMap::Build(ExtractionKind::SeedFill, picture, pick);
    const auto whole = JoinDepthMap::Build(ExtractionKind::WholeImage, picture, pick);
    ASSERT_TRUE(fill.has_value() && whole.has_value());
    EXPECT_TRUE(fill->Exact());
    for (const std::int32_t depth : {1, 2, 200, 256}) {
      EXPECT_EQ(MaskOf(fill->MovedAt(depth), 2, 2).Count(), 0);
      EXPECT_EQ(FirstDifference(MaskOf(whole->MovedAt(depth), 2, 2),
                                test_support::WholeImageMoves(picture, pick, depth)),
                "");
    }
  }
}

TEST(JoinDepthMapTest, PicturesWithoutPixelsMoveNothing) {
  for (const Picture& picture : {Picture(), Picture(0, 3), Picture(4, 0)}) {
    for (const auto kind : {ExtractionKind::SeedFill, ExtractionKind::WholeImage}) {
      const auto map = JoinDepthMap::Build(kind, picture, {0, 0});
      ASSERT_TRUE(map.has_value());
      EXPECT_TRUE(map->Exact());
    }
    const auto run = DryRunSeedFill(picture, {0, 0}, 256);
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->moved.Count(), 0);
  }
}

// Noise of many levels: the flood settles many thousands of words.
Picture NoiseOfManyLevels(std::int32_t width, std::int32_t height) {
  Picture picture(width, height);
  std::mt19937 random(2);
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x)
      picture.SetPixel(x, y, Rgb(static_cast<int>(random() % 200), 90, 90));
  }
  return picture;
}

// A stop asked for before the build begins ends it at once, in either kind.
TEST(JoinDepthMapTest, StopsWhenAskedTo) {
  const Picture picture = NoiseOfManyLevels(400, 300);
  std::stop_source stop;
  ASSERT_TRUE(JoinDepthMap::Build(ExtractionKind::SeedFill, picture, {0, 0}, stop.get_token()));
  stop.request_stop();
  for (const auto kind : {ExtractionKind::SeedFill, ExtractionKind::WholeImage}) {
    EXPECT_FALSE(JoinDepthMap::Build(kind, picture, {0, 0}, stop.get_token()).has_value());
  }
}

// Pictures on which one loop or another of the build has most of the work: noise of many levels
// (the flood in rising key order; for the whole-image kind the pass of the row kernels), and
// colours 255 away from the pick point all round a small square and along a winding way (the
// flood of the pixels that join only at 256, in long runs and in short ones).
struct StopCase {
  const char* name;
  ExtractionKind kind;
  Picture picture;
  Point pick;
};

std::vector<StopCase> StopCases() {
  std::vector<StopCase> cases;
  cases.push_back(
      {"noise of many levels", ExtractionKind::SeedFill, NoiseOfManyLevels(400, 300), {0, 0}});
  cases.push_back({"far colours round a square",
                   ExtractionKind::SeedFill,
                   MakeFarColours(600, 400),
                   {300, 200}});
  cases.push_back({"far colours along a spiral",
                   ExtractionKind::SeedFill,
                   test_support::FarSpiral(301),
                   {150, 150}});
  cases.push_back(
      {"whole-image move", ExtractionKind::WholeImage, NoiseOfManyLevels(400, 300), {0, 0}});
  return cases;
}

// How many times a whole build looks at the stop request.
std::uint64_t LooksOfABuild(const StopCase& c, const Picture& picture) {
  BuildStop never;
  EXPECT_TRUE(JoinDepthMap::Build(c.kind, picture, c.pick, never).has_value()) << c.name;
  return never.Looks();
}

// A stop that comes at any look of a build, early or late, ends the build there: without a map,
// and without another look.
TEST(JoinDepthMapTest, AStopThatComesDuringTheBuildEndsItAtThatLook) {
  for (const StopCase& c : StopCases()) {
    const std::uint64_t looks = LooksOfABuild(c, c.picture);
    // Some sixty looks spread over the build, the first and the last among them.
    std::vector<std::uint64_t> stops;
    for (std::uint64_t look = 1; look < looks; look += std::max<std::uint64_t>(1, looks / 60))
      stops.push_back(look);
    stops.push_back(looks);
    for (const std::uint64_t look : stops) {
      BuildStop stop = BuildStop::AtLook(look);
      EXPECT_FALSE(JoinDepthMap::Build(c.kind, c.picture, c.pick, stop).has_value())
          << c.name << ", stopped at look " << look << " of " << looks;
      EXPECT_EQ(stop.Looks(), look) << c.name << ", stopped at look " << look << " of " << looks;
    }
  }
}

// The floods of the seed-fill kind look at the stop request as they go, at least once for every
// 32768 pixels they reach: against the same build on the picture with the pick point walled in
// by EmptyColor, where the other loops do the same work and the floods none.
TEST(JoinDepthMapTest, TheFloodsLookAtTheStopRequestAsTheyGo) {
  constexpr std::int64_t kMostPixelsPerLook = 32768;
  for (const StopCase& c : StopCases()) {
    if (c.kind != ExtractionKind::SeedFill) continue;
    Picture walled = c.picture;
    for (const auto& [dx, dy] :
         {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
      walled.SetPixel(c.pick.X + dx, c.pick.Y + dy, EmptyColor);
    const auto map = JoinDepthMap::Build(c.kind, c.picture, c.pick);
    ASSERT_TRUE(map.has_value());
    std::int64_t reached = 0;
    for (std::int32_t y = 0; y < map->Height(); ++y) {
      for (std::int32_t x = 0; x < map->Width(); ++x)
        reached += map->JoinDepth(x, y) != JoinDepthMap::kNever;
    }
    ASSERT_GT(reached, c.picture.PixelCount() / 2) << c.name;
    EXPECT_GE(LooksOfABuild(c, c.picture) - LooksOfABuild(c, walled),
              static_cast<std::uint64_t>(reached / kMostPixelsPerLook))
        << c.name;
  }
}

}  // namespace
}  // namespace zorven
