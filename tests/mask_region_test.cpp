// The union of rectangles in banded order.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "components/mask_region.h"

namespace zorven {
namespace {

using Rects = std::vector<MaskRect>;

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
  EXPECT_EQ(region.BandCount(), c.bands);
}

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
  const MaskRegion region = MaskRegion::UnionOf(Rects{{-3, 1, 2, 2}, {5, 4, 9, 7}});
  EXPECT_EQ(region.Bounds(), (MaskRect{-3, 1, 9, 7}));
  EXPECT_EQ(region.PixelCount(), 5u + 12u);
}

TEST(MaskRegionTest, PixelsOfTheWholePlaneFitIn64Bits) {
  const MaskRegion region = MaskRegion::UnionOf(Rects{{INT_MIN, INT_MIN, INT_MAX, INT_MAX}});
  const std::uint64_t side = 0xFFFFFFFFu;
  EXPECT_EQ(region.PixelCount(), side * side);
}

}  // namespace
}  // namespace zorven
