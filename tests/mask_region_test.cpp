// The union of rectangles in banded order.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "components/mask_region.h"
#include "crafted_masks.h"

namespace zorven {
namespace {

using Rects = std::vector<MaskRect>;

// Checks MaskRegion::UnionOf against cases worked by hand, against a slow second computation and
// on large crafted shapes. A set of pixels has just one banded form: spans sorted by top and then
// left, touching spans joined, and rows that meet with equal spans merged into one band. That is
// why the tests can compare rectangle lists exactly. BandedByPixels works out the same form on a
// small grid for random input, and the last tests pin the limit kMaxRegionRects, above which
// UnionOf throws RegionTooComplex.
struct UnionCase {
  const char* name;
  Rects given;
  Rects banded;
  std::size_t bands;
};

void PrintTo(const UnionCase& c, std::ostream* os) {
  *os << c.name;
}

class UnionTest : public ::testing::TestWithParam<UnionCase> {};

TEST_P(UnionTest, GivesTheBandedForm) {
  const UnionCase& c = GetParam();
  const MaskRegion region = MaskRegion::UnionOf(c.given);
  EXPECT_EQ(region.Rects(), c.banded);
  // Checked apart from the list because its length does not give the bands: in
  // "out_of_order_is_sorted" three rectangles make two bands, as two of them share a row.
  EXPECT_EQ(region.BandCount(), c.bands);
}

// Right and bottom are exclusive, so a rectangle with left >= right or top >= bottom holds no
// pixel and adds nothing. In "overlap_splits_into_bands" the tops and bottoms 0, 2, 4 and 6 cut
// three bands, the middle one spanning 0-6. In "a_hole_gives_two_spans" rows 0 and 2 are full and
// row 1 has only columns 0 and 2, so three bands take four rectangles.
INSTANTIATE_TEST_SUITE_P(
    Region, UnionTest,
    ::testing::Values(UnionCase{"nothing", {}, {}, 0},
                      UnionCase{"empty_and_inverted_add_nothing",
                                {{5, 5, 5, 9}, {5, 5, 9, 5}, {9, 5, 5, 9}, {5, 9, 9, 5}},
                                {},
                                0},
                      UnionCase{"out_of_order_is_sorted",
                                {{8, 2, 9, 3}, {0, 2, 1, 3}, {4, 0, 6, 1}},
                                {{4, 0, 6, 1}, {0, 2, 1, 3}, {8, 2, 9, 3}},
                                2},
                      UnionCase{
                          "touching_spans_join", {{3, 0, 6, 1}, {0, 0, 3, 1}}, {{0, 0, 6, 1}}, 1},
                      UnionCase{"identical_rows_that_meet_are_one_band",
                                {{0, 0, 4, 1}, {0, 1, 4, 2}, {0, 2, 4, 3}},
                                {{0, 0, 4, 3}},
                                1},
                      UnionCase{"identical_rows_apart_stay_two_bands",
                                {{0, 0, 4, 1}, {0, 2, 4, 3}},
                                {{0, 0, 4, 1}, {0, 2, 4, 3}},
                                2},
                      UnionCase{"overlap_splits_into_bands",
                                {{0, 0, 4, 4}, {2, 2, 6, 6}},
                                {{0, 0, 4, 2}, {0, 2, 6, 4}, {2, 4, 6, 6}},
                                3},
                      UnionCase{"a_hole_gives_two_spans",
                                {{0, 0, 1, 3}, {2, 0, 3, 3}, {0, 0, 3, 1}, {0, 2, 3, 3}},
                                {{0, 0, 3, 1}, {0, 1, 1, 2}, {2, 1, 3, 2}, {0, 2, 3, 3}},
                                3},
                      UnionCase{"whole_32_bit_plane",
                                {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 1, 1}},
                                {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
                                1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MaskRegionTest, BoundsAndPixelsOfAnEmptyRegionAreZero) {
  const MaskRegion region;
  EXPECT_EQ(region.Bounds(), MaskRect{});
  EXPECT_EQ(region.PixelCount(), 0u);
}

TEST(MaskRegionTest, BoundsAndPixelsCoverEveryRectangle) {
  // The rectangles hold 5 x 1 and 4 x 3 pixels. The bounds take in the gap between them, the pixel
  // count does not.
  const MaskRegion region = MaskRegion::UnionOf(Rects{{-3, 1, 2, 2}, {5, 4, 9, 7}});
  EXPECT_EQ(region.Bounds(), (MaskRect{-3, 1, 9, 7}));
  EXPECT_EQ(region.PixelCount(), 5u + 12u);
}

TEST(MaskRegionTest, PixelsOfTheWholePlaneFitIn64Bits) {
  const MaskRegion region = MaskRegion::UnionOf(Rects{{INT_MIN, INT_MIN, INT_MAX, INT_MAX}});
  // INT_MAX - INT_MIN is 4294967295, too much for a signed 32-bit difference, so the sides must be
  // worked out in a wider type. Their product, 2^64 - 2^33 + 1, just fits in 64 unsigned bits.
  const std::uint64_t side = 0xFFFFFFFFu;
  EXPECT_EQ(region.PixelCount(), side * side);
}

// The banded form worked out pixel by pixel: each row's runs, and a row joined to the band above
// when it has the same runs.
Rects BandedByPixels(const Rects& given, std::int32_t side) {
  // One flag a pixel, so overlaps merely set a flag twice.
  std::vector<std::vector<bool>> set(side, std::vector<bool>(side, false));
  for (const MaskRect& r : given) {
    // Clamped to the grid, so only the part inside counts; an empty or inverted rectangle gives
    // the loops no turn.
    for (std::int32_t y = std::max(r.top, 0); y < std::min(r.bottom, side); ++y) {
      for (std::int32_t x = std::max(r.left, 0); x < std::min(r.right, side); ++x)
        set[y][x] = true;
    }
  }
  Rects banded;
  Rects last_row;
  for (std::int32_t y = 0; y < side; ++y) {
    Rects row;
    for (std::int32_t x = 0; x < side; ++x) {
      if (!set[y][x]) continue;
      // The right edge is exclusive, so it equals x exactly when the pixel before was set: pixels
      // 2 and 3 first give 2-3, then 2-4.
      if (!row.empty() && row.back().right == x) {
        ++row.back().right;
      } else {
        row.push_back({x, y, x + 1, y + 1});
      }
    }
    if (row.empty()) {
      // An empty row ends the band above. Without the clear, equal runs in rows 0 and 2 would pass
      // for one band and be stretched wrongly.
      last_row.clear();
      continue;
    }
    // Compares columns only, since the rows always differ. Given both ends of both lists,
    // std::equal is false when their lengths differ, so a row cannot match just the start of the
    // one above.
    const bool joins = std::equal(row.begin(), row.end(), last_row.begin(), last_row.end(),
                                  [](const MaskRect& a, const MaskRect& b) {
                                    return a.left == b.left && a.right == b.right;
                                  });
    if (joins) {
      // The band above has as many rectangles as this row, so it is the last row.size() entries of
      // the list. last_row can stay, as its columns are the same.
      for (auto it = banded.end() - static_cast<std::ptrdiff_t>(row.size()); it != banded.end();
           ++it)
        it->bottom = y + 1;
    } else {
      banded.insert(banded.end(), row.begin(), row.end());
      last_row = row;
    }
  }
  return banded;
}

TEST(MaskRegionTest, AgreesWithTheUnionWorkedOutPixelByPixel) {
  constexpr std::int32_t kSide = 24;
  // A fixed seed, so with the same standard library a failing set number names the same rectangles
  // on the next run.
  std::mt19937 random(12);
  // kSide itself is included because right and bottom are exclusive: 24 is needed to reach the
  // last column.
  std::uniform_int_distribution<std::int32_t> coordinate(0, kSide);
  std::uniform_int_distribution<int> count(0, 12);
  for (int set = 0; set < 2000; ++set) {
    Rects given(static_cast<std::size_t>(count(random)));
    for (MaskRect& r : given) {
      // Some rectangles empty or inverted, many touching or sharing edges on a small grid.
      r = {coordinate(random), coordinate(random), coordinate(random), coordinate(random)};
      // Even sets are turned the right way round, leaving only zero widths and heights empty. In
      // odd sets about three rectangles in four are empty or inverted.
      if (set % 2 == 0) {
        if (r.left > r.right) std::swap(r.left, r.right);
        if (r.top > r.bottom) std::swap(r.top, r.bottom);
      }
    }
    ASSERT_EQ(MaskRegion::UnionOf(given).Rects(), BandedByPixels(given, kSide)) << "set " << set;
  }
}

// Up to 100000 rectangles on top of one another in every row: one rectangle comes out.
TEST(MaskRegionTest, StaggeredColumnsJoinIntoOneRectangle) {
  constexpr std::int32_t n = 100000;
  const MaskRegion region = MaskRegion::UnionOf(test_support::StaggeredColumns(n));
  // All 199999 rows end up with the span 0-10, so they join into one band wherever the given
  // rectangles begin and end.
  EXPECT_EQ(region.Rects(), (Rects{{0, 0, 10, 2 * n - 1}}));
  EXPECT_EQ(region.BandCount(), 1u);
}

TEST(MaskRegionTest, AStaircaseHasABandPerRow) {
  // The rows hold 1, 2, 3, 2 and 1 spans: 3 x 3 = 9 rectangles in 2 x 3 - 1 = 5 bands. The columns
  // 0, 2 and 4 never touch, so no spans join.
  const MaskRegion region = MaskRegion::UnionOf(test_support::Staircase(3));
  EXPECT_EQ(region.Rects(), (Rects{{0, 0, 1, 1},
                                   {0, 1, 1, 2},
                                   {2, 1, 3, 2},
                                   {0, 2, 1, 3},
                                   {2, 2, 3, 3},
                                   {4, 2, 5, 3},
                                   {2, 3, 3, 4},
                                   {4, 3, 5, 4},
                                   {4, 4, 5, 5}}));
  EXPECT_EQ(region.BandCount(), 5u);
}

// A staircase of n columns is n * n rectangles: 1024 columns make the most a region may have.
TEST(MaskRegionTest, AStaircaseOfTheMostRectanglesIsARegion) {
  // 1024 x 1024 = 1048576, so the limit itself is still allowed; the bands are 2 x 1024 - 1 =
  // 2047.
  const MaskRegion region = MaskRegion::UnionOf(test_support::Staircase(1024));
  EXPECT_EQ(region.Rects().size(), kMaxRegionRects);
  EXPECT_EQ(region.BandCount(), 2047u);
}

TEST(MaskRegionTest, ALargerStaircaseIsTooComplex) {
  // 1025 x 1025 = 1050625 is 2049 rectangles above the limit, and 20000 columns would make 400
  // million. The answer is an exception, never a region cut short.
  for (const std::int32_t n : {1025, 20000}) {
    EXPECT_THROW(MaskRegion::UnionOf(test_support::Staircase(n)), RegionTooComplex) << n;
  }
}

}  // namespace
}  // namespace zorven
