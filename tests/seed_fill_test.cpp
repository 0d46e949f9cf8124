#include "engine/seed_fill.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <queue>
#include <random>

#include "engine/canvas.h"
#include "reference_seed_fill.h"
#include "text_picture.h"

namespace zorven {
namespace {

using test_support::PictureFromText;
using test_support::TextFromPicture;
using Rows = std::vector<std::string>;

struct FillCase {
  const char* name;
  Rows source;
  Point pick;
  std::int32_t depth;
  Rows source_after;
  Rows result_after;  // RESULT starts all EmptyColor
};

void PrintTo(const FillCase& c, std::ostream* os) {
  *os << c.name;
}

class FillCaseTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillCaseTest, MovesExactlyTheConnectedRegion) {
  const FillCase& c = GetParam();
  Picture source = PictureFromText(c.source);
  Picture result(source.Width(), source.Height());
  SeedFill fill;
  fill.RunSeedFill(Direction::SourceToResult, source, result, c.pick, c.depth);
  EXPECT_EQ(TextFromPicture(source), c.source_after);
  EXPECT_EQ(TextFromPicture(result), c.result_after);
}

INSTANTIATE_TEST_SUITE_P(
    Regions, FillCaseTest,
    ::testing::Values(
        FillCase{"LonePixel",
                 {"bbb", "bab", "bbb"},
                 {1, 1},
                 10,
                 {"bbb", "b.b", "bbb"},
                 {"...", ".a.", "..."}},
        FillCase{
            "DiagonalContactDoesNotConnect", {"ab", "ba"}, {0, 0}, 10, {".b", "ba"}, {"a.", ".."}},
        FillCase{"UShapeJoinedAtTheBottom",
                 {"abbba", "abbba", "aaaaa"},
                 {0, 0},
                 10,
                 {".bbb.", ".bbb.", "....."},
                 {"a...a", "a...a", "aaaaa"}},
        FillCase{"RegionAlongTheLastColumn",
                 {"bba", "bba", "aaa", "bba"},
                 {2, 0},
                 10,
                 {"bb.", "bb.", "...", "bb."},
                 {"..a", "..a", "aaa", "..a"}},
        FillCase{"RegionAlongTheFirstColumnAndRows",
                 {"aaab", "abbb", "aaaa"},
                 {3, 2},
                 10,
                 {"...b", ".bbb", "...."},
                 {"aaa.", "a...", "aaaa"}},
        FillCase{"NearColoursWithinDepthJoin",
                 {"aAb", "bAa"},
                 {0, 0},
                 10,
                 {"..b", "b.."},
                 {"aA.", ".Aa"}},
        FillCase{"DepthOneTakesOnlyTheExactColour",
                 {"aAa", "aaA"},
                 {0, 0},
                 1,
                 {".Aa", "..A"},
                 {"a..", "aa."}},
        FillCase{"Depth256StopsOnlyAtEmptyColor",
                 {"abc.d", "#we.d", "....."},
                 {0, 0},
                 256,
                 {"....d", "....d", "....."},
                 {"abc..", "#we..", "....."}},
        FillCase{"NearWhiteIsNotEmpty", {"aww", "www"}, {2, 1}, 2, {"a..", "..."}, {".ww", "www"}},
        FillCase{"WhiteBarrierSplitsTheArea",
                 {"aa.aa", "aa.aa", "aa.aa"},
                 {1, 1},
                 256,
                 {"...aa", "...aa", "...aa"},
                 {"aa...", "aa...", "aa..."}},
        FillCase{"OnePixelPicture", {"c"}, {0, 0}, 1, {"."}, {"c"}},
        FillCase{"PickOutsideMovesNothing", {"ab"}, {2, 0}, 256, {"ab"}, {".."}},
        FillCase{"PickBeforeAnyPressMovesNothing", {"ab"}, {-1, -2}, 256, {"ab"}, {".."}},
        // A pick on EmptyColor makes white the reference colour: near-white pixels then match,
        // and the pass reaches only leftwards from the pick point.
        FillCase{"PickOnEmptyColorTakesNearWhiteToTheLeft", {"e.e"}, {1, 0}, 60, {"..e"}, {"e.."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SeedFillTest, KeepsResultPixelsOutsideTheRegionAndRecordsItsState) {
  Picture source = PictureFromText({"aab", "abb"});
  Picture result = PictureFromText({"ccc", "ccc"});
  SeedFill fill;
  fill.RunSeedFill(source, result, {0, 0}, 10);
  EXPECT_EQ(TextFromPicture(result), (Rows{"aac", "acc"}));
  EXPECT_EQ(fill.RefColor, test_support::DefaultLegend().at('a'));
  EXPECT_EQ(fill.DepthValue, 10);
  EXPECT_FALSE(fill.Store.SeedFound);
  EXPECT_EQ(fill.Store.Count(), 0);
}

TEST(SeedFillTest, ResultToSourceMovesTheOtherWay) {
  Picture source = PictureFromText({"...", "..."});
  Picture result = PictureFromText({"ab.", "aab"});
  SeedFill fill;
  fill.RunSeedFill(Direction::ResultToSource, source, result, {0, 1}, 10);
  EXPECT_EQ(TextFromPicture(source), (Rows{"a..", "aa."}));
  EXPECT_EQ(TextFromPicture(result), (Rows{".b.", "..b"}));
}

TEST(SeedFillTest, ThereAndBackAgainRestoresTheSource) {
  std::mt19937 random(99);
  Picture source(37, 23);
  for (int y = 0; y < 23; ++y) {
    for (int x = 0; x < 37; ++x) {
      source.SetPixel(x, y, Rgb(100 + static_cast<int>(random() % 40), 90, 80));
    }
  }
  const Picture original = source;
  Picture result(37, 23);
  SeedFill fill;
  fill.RunSeedFill(Direction::SourceToResult, source, result, {5, 5}, 20);
  fill.RunSeedFill(Direction::ResultToSource, source, result, {5, 5}, 20);
  EXPECT_EQ(source, original);
  EXPECT_EQ(result, Picture(37, 23));
}

TEST(SeedFillTest, PicturesOfDifferentSizesAreRefused) {
  Picture source(3, 3), result(3, 4);
  SeedFill fill;
  EXPECT_THROW(fill.RunSeedFill(source, result, {0, 0}, 10), std::invalid_argument);
}

// A one-pixel white line through the middle of a uniform picture, at many angles and widths:
// a fill from one side at the widest depth moves nothing on the other side.
TEST(SeedFillTest, BarrierLinesAtAnyAngleHoldTheFill) {
  constexpr int kSize = 41;
  for (int width = 1; width <= 3; ++width) {
    for (double degrees = 0; degrees < 180; degrees += 7.5) {
      SCOPED_TRACE(::testing::Message() << "angle " << degrees << " width " << width);
      const double a = degrees * M_PI / 180;
      const Point p1{static_cast<std::int32_t>(std::lround(20 - 40 * std::cos(a))),
                     static_cast<std::int32_t>(std::lround(20 - 40 * std::sin(a)))};
      const Point p2{static_cast<std::int32_t>(std::lround(20 + 40 * std::cos(a))),
                     static_cast<std::int32_t>(std::lround(20 + 40 * std::sin(a)))};
      Picture source(kSize, kSize);
      source.Fill(Rgb(90, 120, 150));
      Canvas canvas(source);
      canvas.pen = {EmptyColor, width, PenMode::Copy};
      canvas.Line(p1, p2);
      // The side of a pixel: the sign of the cross product with the line's direction.
      const auto side = [&](int x, int y) {
        return (std::int64_t{p2.X} - p1.X) * (y - p1.Y) - (std::int64_t{p2.Y} - p1.Y) * (x - p1.X);
      };
      Point pick{0, 0};
      for (Point corner : {Point{0, 0}, Point{kSize - 1, 0}, Point{0, kSize - 1}}) {
        if (source.Pixel(corner.X, corner.Y) != EmptyColor && side(corner.X, corner.Y) != 0) {
          pick = corner;
          break;
        }
      }
      const bool pick_side = side(pick.X, pick.Y) > 0;
      Picture result(kSize, kSize);
      SeedFill fill;
      fill.RunSeedFill(source, result, pick, 256);
      int moved = 0;
      for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
          if (result.Pixel(x, y) == EmptyColor) continue;
          ++moved;
          ASSERT_EQ(side(x, y) > 0, pick_side) << "leaked to " << x << "," << y;
        }
      }
      EXPECT_GT(moved, 0);
    }
  }
}

// Region of the pick point by breadth-first search: the outcome the fill must have.
std::vector<bool> ExpectedRegion(const Picture& f, Point pick, std::int32_t depth) {
  std::vector<bool> in(static_cast<std::size_t>(f.PixelCount()), false);
  const ColorValue ref = f.Pixel(pick.X, pick.Y);
  if (!FillMatches(ref, ref, depth)) return in;
  std::queue<Point> queue;
  queue.push(pick);
  in[static_cast<std::size_t>(pick.Y) * f.Width() + pick.X] = true;
  while (!queue.empty()) {
    const Point p = queue.front();
    queue.pop();
    for (Point n :
         {Point{p.X + 1, p.Y}, Point{p.X - 1, p.Y}, Point{p.X, p.Y + 1}, Point{p.X, p.Y - 1}}) {
      if (!f.Contains(n.X, n.Y)) continue;
      const std::size_t i = static_cast<std::size_t>(n.Y) * f.Width() + n.X;
      if (in[i] || !FillMatches(f.Pixel(n.X, n.Y), ref, depth)) continue;
      in[i] = true;
      queue.push(n);
    }
  }
  return in;
}

// Pictures of colour blobs, noise and white specks, in widths that cross the vector and bitmap
// word sizes.
Picture RandomPicture(std::mt19937& random, std::int32_t w, std::int32_t h) {
  Picture p(w, h);
  const ColorValue palette[] = {Rgb(200, 40, 40), Rgb(40, 160, 60), Rgb(120, 120, 120)};
  std::uniform_int_distribution<int> noise(-12, 12), pick(0, 99);
  const int cell = 1 + static_cast<int>(random() % 6);
  for (std::int32_t y = 0; y < h; ++y) {
    for (std::int32_t x = 0; x < w; ++x) {
      const ColorValue base = palette[((x / cell) * 7 + (y / cell) * 3 + (x * y) % 5) % 3];
      const int roll = pick(random);
      if (roll < 4) {
        p.SetPixel(x, y, EmptyColor);
      } else if (roll < 40) {
        p.SetPixel(x, y,
                   Rgb(Red(base) + noise(random), Green(base) + noise(random),
                       Blue(base) + noise(random)));
      } else {
        p.SetPixel(x, y, base);
      }
    }
  }
  return p;
}

// One colour with a few scattered obstacles and white specks: long runs, several words wide.
Picture SparsePicture(std::mt19937& random, std::int32_t w, std::int32_t h) {
  Picture p(w, h);
  p.Fill(Rgb(70, 90, 110));
  const int obstacles = static_cast<int>(random() % 12);
  for (int i = 0; i < obstacles; ++i) {
    const auto x = static_cast<std::int32_t>(random() % w),
               y = static_cast<std::int32_t>(random() % h);
    const auto len = static_cast<std::int32_t>(random() % 90);
    for (std::int32_t k = 0; k < len; ++k) {
      if (i % 2 == 0) {
        p.SetPixel(x + k, y, i % 4 == 0 ? EmptyColor : Rgb(200, 10, 10));
      } else {
        p.SetPixel(x, y + k % h, Rgb(10, 200, 10));
      }
    }
  }
  return p;
}

TEST(SeedFillTest, MovesTheBreadthFirstRegionOnLargerPictures) {
  std::mt19937 random(2024);
  for (int round = 0; round < 40; ++round) {
    const std::int32_t w = 1 + static_cast<std::int32_t>(random() % 300);
    const std::int32_t h = 1 + static_cast<std::int32_t>(random() % 120);
    const std::int32_t depth = 1 + static_cast<std::int32_t>(random() % 256);
    Picture source = RandomPicture(random, w, h);
    const Point pick{static_cast<std::int32_t>(random() % w),
                     static_cast<std::int32_t>(random() % h)};
    const Picture before = source;
    const std::vector<bool> region = ExpectedRegion(source, pick, depth);
    Picture result = PictureFromText(Rows(1, "c"));
    result.Resize(w, h);
    const Picture result_before = result;
    SeedFill fill;
    fill.RunSeedFill(source, result, pick, depth);
    for (std::int32_t y = 0; y < h; ++y) {
      for (std::int32_t x = 0; x < w; ++x) {
        const bool moved = region[static_cast<std::size_t>(y) * w + x];
        ASSERT_EQ(source.Pixel(x, y), moved ? EmptyColor : before.Pixel(x, y)) << x << "," << y;
        ASSERT_EQ(result.Pixel(x, y), moved ? before.Pixel(x, y) : result_before.Pixel(x, y));
      }
    }
  }
}

// The fast fill against the fill written out pixel by pixel on a plain table of one slot per
// pixel: after every pass the same seeds in the same slots and the same pictures. Returns how
// many seeds the table dropped.
std::size_t ExpectSameSeedsPassByPass(Picture source, Point pick, std::int32_t depth) {
  Picture result(source.Width(), source.Height());
  Picture ref_source = source, ref_result = result;
  SeedFill fill;
  test_support::ReferenceSeedFill reference;
  const auto capacity = static_cast<std::size_t>(source.PixelCount());
  fill.Store.Reset(static_cast<std::int64_t>(capacity));
  reference.Store.Reset(capacity);
  fill.RefColor = reference.RefColor = source.Pixel(pick.X, pick.Y);
  fill.Store.PutSeed(pick.X, pick.Y);
  reference.Store.PutSeed(pick.X, pick.Y);
  for (int pass = 0;; ++pass) {
    fill.Store.TakeSeed();
    reference.Store.TakeSeed();
    EXPECT_EQ(fill.Store.SeedFound, reference.Store.SeedFound) << "pass " << pass;
    if (!fill.Store.SeedFound || !reference.Store.SeedFound) break;
    EXPECT_EQ(fill.Store.TakenX, reference.Store.TakenX) << "pass " << pass;
    EXPECT_EQ(fill.Store.TakenY, reference.Store.TakenY) << "pass " << pass;
    fill.FillFromSeed(source, result, fill.Store.TakenX, fill.Store.TakenY, depth);
    reference.FillFromSeed(ref_source, ref_result, reference.Store.TakenX, reference.Store.TakenY,
                           depth);
    for (std::size_t i = 0; i < capacity; ++i) {
      const Point slot = fill.Store.Slot(static_cast<std::int64_t>(i));
      if (slot.X != reference.Store.SeedX[i] || slot.Y != reference.Store.SeedY[i]) {
        ADD_FAILURE() << "pass " << pass << " slot " << i << ": " << slot.X << "," << slot.Y
                      << " where the table holds " << reference.Store.SeedX[i] << ","
                      << reference.Store.SeedY[i];
        return reference.Store.Dropped;
      }
    }
  }
  EXPECT_EQ(source, ref_source);
  EXPECT_EQ(result, ref_result);
  return reference.Store.Dropped;
}

// A whole run in one call against the pixel-by-pixel run: the same pictures and the same last
// seed taken.
void ExpectSameRun(const Picture& picture, Point pick, std::int32_t depth) {
  Picture source = picture, result(picture.Width(), picture.Height());
  Picture ref_source = picture, ref_result = result;
  SeedFill fill;
  test_support::ReferenceSeedFill reference;
  fill.RunSeedFill(source, result, pick, depth);
  reference.RunSeedFill(ref_source, ref_result, pick.X, pick.Y, depth);
  EXPECT_EQ(source, ref_source);
  EXPECT_EQ(result, ref_result);
  EXPECT_EQ(fill.Store.TakenX, reference.Store.TakenX);
  EXPECT_EQ(fill.Store.TakenY, reference.Store.TakenY);
}

TEST(SeedFillTest, AgreesWithThePixelByPixelFillSeedForSeed) {
  std::mt19937 random(77);
  for (int round = 0; round < 150; ++round) {
    SCOPED_TRACE(::testing::Message() << "round " << round);
    // Small noisy pictures, then wide ones whose runs span several words.
    const bool wide = round >= 110;
    const std::int32_t w = 1 + static_cast<std::int32_t>(random() % (wide ? 300 : 18));
    const std::int32_t h = 1 + static_cast<std::int32_t>(random() % 18);
    const std::int32_t depth = std::array{1, 2, 9, 13, 30, 60, 256}[random() % 7];
    const Picture source =
        wide && round % 2 == 0 ? SparsePicture(random, w, h) : RandomPicture(random, w, h);
    const Point pick{static_cast<std::int32_t>(random() % w),
                     static_cast<std::int32_t>(random() % h)};
    ExpectSameSeedsPassByPass(source, pick, depth);
    if (HasFailure()) return;
    ExpectSameRun(RandomPicture(random, w, h), pick, depth);
    if (HasFailure()) return;
  }
}

// A column one pixel wide, picked just above its bottom pixel: each pass up the column stores
// two seeds and takes one, so the store of one slot per pixel fills up and drops the last seed of
// the run. The fill drops the very same seed as the plain table; with a slot more or less the
// run would end on another seed.
TEST(SeedFillTest, AFullStoreDropsTheSameSeedsAsThePixelByPixelFill) {
  for (const std::int32_t height : {3, 12, 40}) {
    SCOPED_TRACE(::testing::Message() << "height " << height);
    const Picture column = PictureFromText(Rows(static_cast<std::size_t>(height), "a"));
    const Point pick{0, height - 2};
    EXPECT_EQ(ExpectSameSeedsPassByPass(column, pick, 10), 1u) << "seeds dropped";
    ExpectSameRun(column, pick, 10);
  }
}

// A pass from a seed whose own pixel does not match still stores the seeds that its two stops
// find, as the pixel-by-pixel walk does.
TEST(SeedFillTest, PassFromANonMatchingSeedStoresItsStopSeeds) {
  Picture source = PictureFromText({"aaa", "bbb", "aaa"});
  Picture result(3, 3);
  SeedFill fill;
  fill.RefColor = test_support::DefaultLegend().at('a');
  fill.Store.Reset(9);
  fill.FillFromSeed(source, result, 2, 1, 10);
  EXPECT_EQ(fill.Store.Slot(0), (Point{1, 0}));  // right walk stops at x0: seed at x0 - 1 above
  EXPECT_EQ(fill.Store.Slot(1), (Point{1, 2}));  // and below
  EXPECT_EQ(fill.Store.Slot(2), (Point{2, 0}));  // left walk stops at x0 - 1: seed at x0 above
  EXPECT_EQ(fill.Store.Slot(3), (Point{2, 2}));
  EXPECT_EQ(fill.Store.Count(), 4);
  EXPECT_EQ(TextFromPicture(source), (Rows{"aaa", "bbb", "aaa"}));
}

}  // namespace
}  // namespace zorven
