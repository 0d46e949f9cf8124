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
// then a, the first border pixel, is the first of the candidates that count three.
INSTANTIATE_TEST_SUITE_P(
    Borders, BorderBackdropColorTest,
    ::testing::Values(BackdropCase{"quarter", {"abcd", "aaae", "wbbe", "dcaw"}, 10, 'a'},
                      BackdropCase{"under_a_quarter", {"abcd", "#aae", "wbbe", "dcaw"}, 10, {}},
                      BackdropCase{"inside_ignored", {"abcd", "#aae", "waaa", "dc#w"}, 10, {}},
                      BackdropCase{"near_colours_join", {"aAcd", "#bbe", "wbbe", "dcAw"}, 9, 'a'},
                      BackdropCase{"near_colours_apart", {"aAcd", "#bbe", "wbbe", "dcAw"}, 8, {}},
                      BackdropCase{"one_row", {"bbabbcc"}, 1, 'b'}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zorven
