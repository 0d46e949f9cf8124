/*
 * Checks three operations on pictures: moving all pixels near a reference colour, moving the
 * non-empty pixels of a rectangle, and copying a block. A move writes the pixel into the result at
 * the same position and leaves white in the source; where nothing moves, the result keeps what it
 * had. Small cases are spelled out in letters, while larger moves are compared pixel by pixel with
 * a plain rule, using a copy taken before the call because the source is changed in place.
 */
#include "engine/pixel_moves.h"

#include <gtest/gtest.h>

#include <random>

#include "text_picture.h"

namespace zorven {
namespace {

using test_support::PictureFromText;
using test_support::TextFromPicture;
using Rows = std::vector<std::string>;

TEST(WholeImageMoveTest, MovesPixelsWithinTheDepthInclusively) {
  const ColorValue ref = Rgb(10, 20, 30);
  // Depth bounds the largest difference in one channel, not the sum: q is 5 away in all three
  // channels and still moves at depth 5, while x and y are 6 away in one and stay.
  const test_support::Legend legend = {{'.', EmptyColor},      {'r', ref},
                                       {'p', Rgb(15, 20, 30)}, {'q', Rgb(5, 25, 35)},
                                       {'x', Rgb(16, 20, 30)}, {'y', Rgb(10, 20, 36)}};
  Picture source = PictureFromText({"rp.q", "xy.r"}, legend);
  Picture result(4, 2);
  WholeImageMove(source, result, ref, 5);
  EXPECT_EQ(TextFromPicture(source, legend), (Rows{"....", "xy.."}));
  EXPECT_EQ(TextFromPicture(result, legend), (Rows{"rp.q", "...r"}));
}

TEST(WholeImageMoveTest, IgnoresConnectionAndBarriers) {
  Picture source = PictureFromText({"a.a", "...", "a.b"});
  Picture result = PictureFromText({"ccc", "ccc", "ccc"});
  WholeImageMove(source, result, test_support::DefaultLegend().at('a'), 1);
  EXPECT_EQ(TextFromPicture(source), (Rows{"...", "...", "..b"}));
  EXPECT_EQ(TextFromPicture(result), (Rows{"aca", "ccc", "acc"}));
}

// Every pixel against the colour test on its own, over sizes that leave vector tails and depths
// from nothing to everything.
TEST(WholeImageMoveTest, AgreesWithThePerPixelTestOnNoisyPictures) {
  std::mt19937 random(5);
  for (const std::int32_t depth : {-1, 0, 1, 7, 40, 254, 255, 256, 1000}) {
    for (const std::int32_t w : {1, 3, 8, 13, 67}) {
      Picture source(w, 5), result(w, 5);
      for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < w; ++x) {
          const auto v = static_cast<ColorValue>(random());
          // A noise channel is 0 to 63 plus 96, so 96 to 159 with no carry into the next. Around
          // the reference of 128 the distance is at most 32: depth 7 splits the noise and 40 takes
          // all of it.
          source.SetPixel(x, y, (x + y) % 9 == 0 ? EmptyColor : (v & 0x3F3F3F) + 0x606060);
          result.SetPixel(x, y, Rgb(1, 2, 3));
        }
      }
      const ColorValue ref = Rgb(128, 128, 128);
      const Picture before = source;
      WholeImageMove(source, result, ref, depth);
      for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < w; ++x) {
          const bool moves = WholeImageMatches(before.Pixel(x, y), ref, depth);
          ASSERT_EQ(source.Pixel(x, y), moves ? EmptyColor : before.Pixel(x, y));
          ASSERT_EQ(result.Pixel(x, y), moves ? before.Pixel(x, y) : Rgb(1, 2, 3));
        }
      }
    }
  }
}

// Columns 1 to 2 and rows 0 to 1 are taken. The white pixel at (1, 1) is not moved, so the result
// keeps its '#' there.
TEST(MoveRectangleTest, MovesEveryNonEmptyPixelWithBothCornersIncluded) {
  Picture source = PictureFromText({"abcd", "a.cd", "abcd"});
  Picture result = PictureFromText({"####", "####", "####"});
  // Corners given as pressed and released in either order select the same pixels.
  for (auto [a, b] : {std::pair{Point{1, 0}, Point{2, 1}}, std::pair{Point{2, 1}, Point{1, 0}}}) {
    Picture s = source, r = result;
    MoveRectangle(s, r, a, b);
    EXPECT_EQ(TextFromPicture(s), (Rows{"a..d", "a..d", "abcd"}));
    EXPECT_EQ(TextFromPicture(r), (Rows{"#bc#", "##c#", "####"}));
  }
}

TEST(MoveRectangleTest, OneColumnAndRectanglesBeyondTheEdge) {
  Picture source = PictureFromText({"ab", "ab"});
  Picture result(2, 2);
  // The returned rectangle is the selection cut to the picture: column 1, both rows. Equal x still
  // means one column, as both corners belong to the selection.
  EXPECT_EQ(MoveRectangle(source, result, {1, -3}, {1, 9}), (PixelRect{1, 0, 1, 2}));
  EXPECT_EQ(TextFromPicture(source), (Rows{"a.", "a."}));
  EXPECT_EQ(MoveRectangle(source, result, {-100, -100}, {100, 100}), (PixelRect{0, 0, 2, 2}));
  EXPECT_EQ(TextFromPicture(source), (Rows{"..", ".."}));
  EXPECT_EQ(TextFromPicture(result), (Rows{"ab", "ab"}));
  EXPECT_TRUE(MoveRectangle(source, result, {2, 0}, {5, 1}).IsEmpty()) << "wholly outside";
}

TEST(MoveRectangleTest, OnlyPositionsInsideBothPicturesChange) {
  Picture source = PictureFromText({"abc", "abc", "abc"});
  Picture result = PictureFromText({"##", "##"});
  // Column 2 and row 2 have no place in the smaller result, so the source keeps those pixels
  // instead of losing them.
  EXPECT_EQ(MoveRectangle(source, result, {0, 0}, {2, 2}), (PixelRect{0, 0, 2, 2}));
  EXPECT_EQ(TextFromPicture(source), (Rows{"..c", "..c", "abc"}));
  EXPECT_EQ(TextFromPicture(result), (Rows{"ab", "ab"}));
}

TEST(MoveRectangleTest, LongRowsAgreeWithThePixelByPixelRule) {
  // Rows long enough for the vector loop, with empty pixels at every lane position.
  Picture source(67, 3), result(67, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 67; ++x) {
      source.SetPixel(x, y, (x + y) % 3 == 0 ? EmptyColor : Rgb(x, y, 1));
      result.SetPixel(x, y, Rgb(0, x, y));
    }
  }
  const Picture before_source = source, before_result = result;
  // Starting at column 1 leaves column 0 as a witness that the pixel before the rectangle is not
  // touched.
  MoveRectangle(source, result, {66, 2}, {1, 0});
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 67; ++x) {
      const bool moves = x >= 1 && before_source.Pixel(x, y) != EmptyColor;
      ASSERT_EQ(source.Pixel(x, y), x >= 1 ? EmptyColor : before_source.Pixel(x, y));
      ASSERT_EQ(result.Pixel(x, y), moves ? before_source.Pixel(x, y) : before_result.Pixel(x, y));
    }
  }
}

TEST(CopyBlockTest, TakesTheBlockShortOfTheFarCorner) {
  // A drag from (10, 10) to (20, 15) copies 10 x 5 pixels starting at (10, 10).
  Picture source(30, 30);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x)
      source.SetPixel(x, y, Rgb(x, y, 7));
  }
  for (auto [a, b] :
       {std::pair{Point{10, 10}, Point{20, 15}}, std::pair{Point{20, 15}, Point{10, 10}}}) {
    const Picture block = CopyBlock(source, a, b);
    ASSERT_EQ(block.Width(), 10);
    ASSERT_EQ(block.Height(), 5);
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 10; ++x)
        EXPECT_EQ(block.Pixel(x, y), Rgb(10 + x, 10 + y, 7));
    }
  }
}

TEST(CopyBlockTest, OutsideStaysWhiteAndZeroSizeIsEmpty) {
  const Picture source = PictureFromText({"ab", "cd"});
  // The block spans x from -1 to 1 and y from -1 to 0, which is 3 x 2 pixels, so source (0, 0)
  // lands at (1, 1).
  EXPECT_EQ(TextFromPicture(CopyBlock(source, {-1, -1}, {2, 1})), (Rows{"...", ".ab"}));
  EXPECT_TRUE(CopyBlock(source, {1, 0}, {1, 2}).IsEmpty());
  EXPECT_TRUE(CopyBlock(source, {5, 5}, {5, 5}).IsEmpty());
  // The width is 4294967295, which in 32 bits would wrap to -1; it has to be refused as too long,
  // not as negative.
  EXPECT_THROW(CopyBlock(source, {INT32_MIN, 0}, {INT32_MAX, 1}), std::length_error);
}

}  // namespace
}  // namespace zorven
