#include "engine/border_backdrop.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "text_picture.h"

namespace zorven {
namespace {

using test_support::DefaultLegend;
using test_support::PictureFromText;

struct BackdropCase {
  const char* name;
  std::vector<std::string> rows;
  std::int32_t depth;
  std::optional<char> backdrop;  // none: the border shows no backdrop
};

class BorderBackdropColorTest : public ::testing::TestWithParam<BackdropCase> {};

TEST_P(BorderBackdropColorTest, IsTheColourMostOfTheBorderLiesWithinTheDepthOf) {
  const BackdropCase& c = GetParam();
  const std::optional<ColorValue> expected =
      c.backdrop ? std::optional(DefaultLegend().at(*c.backdrop)) : std::nullopt;
  EXPECT_EQ(BorderBackdropColor(PictureFromText(c.rows), c.depth), expected);
}

// Twelve border pixels around a 4 x 4 picture; the inside never counts. A and a lie within 10 of
// each other in every channel (A's channels 8 away), so at depth 9 they join and not at depth 8;
// then a, the first border pixel, is the first of the candidates that count three. White (.) is
// emptied, never backdrop: it neither wins nor counts towards the quarter, and a border of
// nothing else gives white itself, which leaves nothing to take.
INSTANTIATE_TEST_SUITE_P(
    Borders, BorderBackdropColorTest,
    ::testing::Values(
        BackdropCase{"quarter", {"abcd", "aaae", "wbbe", "dcaw"}, 10, 'a'},
        BackdropCase{"under_a_quarter", {"abcd", "#aae", "wbbe", "dcaw"}, 10, {}},
        BackdropCase{"inside_ignored", {"abcd", "#aae", "waaa", "dc#w"}, 10, {}},
        BackdropCase{"near_colours_join", {"aAcd", "#bbe", "wbbe", "dcAw"}, 9, 'a'},
        BackdropCase{"near_colours_apart", {"aAcd", "#bbe", "wbbe", "dcAw"}, 8, {}},
        BackdropCase{"one_row", {"bbabbcc"}, 1, 'b'},
        BackdropCase{"white_left_out", {"..a.", "b..c", "....", ".a.."}, 20, 'a'},
        BackdropCase{"near_white_not_white", {"..w.", "e..w", "....", "ab.."}, 20, 'w'},
        BackdropCase{"under_a_quarter_of_the_rest", {".....", ".aaa.", "abcde"}, 10, {}},
        BackdropCase{"all_white", {"...", ".a.", "..."}, 10, '.'}),
    [](const auto& info) { return std::string(info.param.name); });

// A border of one row, A (far from B) on most of it and B at x % period < b_run: laid out so that
// a few evenly spread candidates would see only B, or one at a fixed place in every stretch of
// the border would. The commonest colour wins whatever the layout.
struct StripedCase {
  const char* name;
  std::int32_t width;
  std::int32_t period;
  std::int32_t b_run;
};

class StripedBorderTest : public ::testing::TestWithParam<StripedCase> {};

TEST_P(StripedBorderTest, TheCommonestColourWinsWhereverTheOtherOneLies) {
  const StripedCase& c = GetParam();
  const ColorValue a = Rgb(200, 30, 30);
  const ColorValue b = Rgb(30, 30, 200);
  Picture row(c.width, 1);
  for (std::int32_t x = 0; x < c.width; ++x)
    row.SetPixel(x, 0, x % c.period < c.b_run ? b : a);
  EXPECT_EQ(BorderBackdropColor(row, 10), std::optional(a));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, StripedBorderTest,
    ::testing::Values(StripedCase{"stripes_of_five_few_pixels", 160, 5, 2},
                      StripedCase{"stripes_of_five_one_a_stretch", 1280, 5, 2},
                      StripedCase{"stripes_of_ten_two_a_stretch", 2560, 10, 4},
                      StripedCase{"stripes_of_five_many_pixels", 5000, 5, 2},
                      StripedCase{"gaps_at_every_32nd_of_the_border", 6400, 200, 40},
                      StripedCase{"gaps_at_every_256th_of_the_border", 6400, 25, 5}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zorven
