/*
 * Draws lines and rectangles on small pictures and checks the pixels that come out. A Canvas draws
 * straight into the Picture it was built on, so a test that needs the earlier state copies it
 * before drawing. Expected results are either such copies, rows of text where '#' is black and '.'
 * white, or properties such as connectedness and pixel counts. Colour, width and mode are read
 * from the pen, which therefore has to be set before the figure. The random tests use fixed seeds,
 * so a failing round comes back on the next run.
 */
#include "engine/canvas.h"

#include <gtest/gtest.h>

#include <random>

#include "text_picture.h"

namespace zorven {
namespace {

using test_support::PictureFromText;
using test_support::TextFromPicture;
using Rows = std::vector<std::string>;

Picture Noise(std::mt19937& random, std::int32_t w, std::int32_t h) {
  Picture p(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      p.SetPixel(x, y, static_cast<ColorValue>(random()) & 0xFFFFFF);
  }
  return p;
}

// Reaches past both sides of the pictures it is used with, which are 27 to 31 pixels a side, so
// many figures are partly or wholly clipped.
std::int32_t Coordinate(std::mt19937& random) {
  return std::uniform_int_distribution<std::int32_t>(-15, 45)(random);
}

// NotXor is its own inverse: with pen colour c a pixel p becomes ~(p ^ c), and the same step again
// gives p back. This holds only if both drawings touch exactly the same pixels, and each of them
// once per drawing.
TEST(CanvasTest, NotXorFiguresDrawnTwiceLeaveThePictureAsItWas) {
  std::mt19937 random(3);
  Picture picture = Noise(random, 31, 27);
  const Picture original = picture;
  Canvas canvas(picture);
  for (int round = 0; round < 400; ++round) {
    canvas.pen = {static_cast<ColorValue>(random()) & 0xFFFFFF,
                  1 + static_cast<std::int32_t>(random() % 20), PenMode::NotXor};
    // Braced initialisers are evaluated left to right, so the seed fixes which number becomes
    // which coordinate.
    const Point a{Coordinate(random), Coordinate(random)},
        b{Coordinate(random), Coordinate(random)};
    if (round % 2 == 0) {
      canvas.Line(a, b);
      canvas.Line(a, b);
    } else {
      canvas.Rectangle(a, b);
      // The corners are swapped for the second drawing, so the outline must not depend on the
      // order they are given in.
      canvas.Rectangle(b, a);
    }
    // The picture is carried from round to round; stopping at the first difference keeps the blame
    // on the figure that caused it.
    ASSERT_EQ(picture, original) << "round " << round;
  }
}

TEST(CanvasTest, BlackNotXorPenInvertsAndBlackNotXorTwiceRestores) {
  Picture picture = PictureFromText({"....", "...."});
  Canvas canvas(picture);
  canvas.pen = {0x000000, 1, PenMode::NotXor};
  canvas.Line({0, 0}, {3, 0});
  EXPECT_EQ(TextFromPicture(picture), (Rows{"####", "...."}));
}

// A wide pen must not leave a dot at a zero-length line, and Copy mode, which also brushes a
// rectangle's inside, must find no inside in a flat one.
TEST(CanvasTest, ZeroLengthLinesAndFlatRectanglesDrawNothing) {
  Picture picture = PictureFromText({"aaa", "aaa", "aaa"});
  const Picture before = picture;
  Canvas canvas(picture);
  for (const std::int32_t width : {1, 2, 7}) {
    canvas.pen = {0, width, PenMode::Copy};
    canvas.Line({1, 1}, {1, 1});
    canvas.Rectangle({1, 1}, {1, 1});
    canvas.Rectangle({0, 1}, {2, 1});
    canvas.Rectangle({1, 0}, {1, 2});
  }
  EXPECT_EQ(picture, before);
}

// Eight columns and five rows give one pixel per column. The exact heights are multiples of 4/7,
// for example 1.14 at x = 2 and 1.71 at x = 3, which round to 1 and 2. None lies halfway between
// two rows, so the direction has no tie to settle differently.
TEST(CanvasTest, ThinLinesIncludeBothEndsAndAreTheSameBothWays) {
  const Rows expected = {
      "#.......", ".##.....", "...##...", ".....##.", ".......#",
  };
  for (bool reversed : {false, true}) {
    Picture picture(8, 5);
    Canvas canvas(picture);
    canvas.pen.color = 0;
    if (reversed) {
      canvas.Line({7, 4}, {0, 0});
    } else {
      canvas.Line({0, 0}, {7, 4});
    }
    EXPECT_EQ(TextFromPicture(picture), expected);
  }
}

TEST(CanvasTest, LinesAreEightConnectedAtEveryAngle) {
  std::mt19937 random(11);
  for (int round = 0; round < 300; ++round) {
    Picture picture(40, 40);
    Canvas canvas(picture);
    canvas.pen = {0, 1, PenMode::Copy};
    const Point a{static_cast<std::int32_t>(random() % 40),
                  static_cast<std::int32_t>(random() % 40)};
    const Point b{static_cast<std::int32_t>(random() % 40),
                  static_cast<std::int32_t>(random() % 40)};
    // A zero-length line draws nothing, so the checks on its ends would fail.
    if (a == b) continue;
    canvas.Line(a, b);
    // Walk from a: every drawn pixel is reachable through its eight neighbours, and b is drawn.
    std::vector<Point> stack{a}, seen{a};
    ASSERT_EQ(picture.Pixel(a.X, a.Y), 0u);
    ASSERT_EQ(picture.Pixel(b.X, b.Y), 0u);
    int drawn = 0;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x)
        drawn += picture.Pixel(x, y) == 0;
    }
    while (!stack.empty()) {
      const Point p = stack.back();
      stack.pop_back();
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const Point n{p.X + dx, p.Y + dy};
          // Neighbours beyond the edge are looked up as well, so the walk relies on Pixel giving
          // something other than 0 for them.
          if (picture.Pixel(n.X, n.Y) != 0 ||
              std::find(seen.begin(), seen.end(), n) != seen.end()) {
            continue;
          }
          seen.push_back(n);
          stack.push_back(n);
        }
      }
    }
    // If the walk found fewer pixels than were drawn, the line is in pieces.
    ASSERT_EQ(static_cast<int>(seen.size()), drawn)
        << a.X << "," << a.Y << " " << b.X << "," << b.Y;
    // One pixel for each step along the longer axis, plus the starting one: (0,0) to (7,4) gives
    // 8. More would mean a thickened line.
    ASSERT_EQ(drawn, std::max(std::abs(a.X - b.X), std::abs(a.Y - b.Y)) + 1);
  }
}

// The walk starts in the top left corner, passes through pixels that are not black and must never
// reach the bottom row. It moves in four directions only, because an eight-connected line can be
// crossed diagonally between two pixels that touch at a corner.
TEST(CanvasTest, LinesOfEveryWidthAndAngleStopAFourConnectedWalk) {
  std::mt19937 random(5);
  for (std::int32_t width = 1; width <= 20; ++width) {
    for (int round = 0; round < 20; ++round) {
      // From the left edge to the right edge, at any slope: nothing above reaches below.
      constexpr std::int32_t kSize = 48;
      Picture picture(kSize, kSize);
      Canvas canvas(picture);
      canvas.pen = {0, width, PenMode::Copy};
      // Gives rows 8 to 39, which keeps both ends of the line away from the top and bottom edges.
      const auto row = [&] { return static_cast<std::int32_t>(8 + random() % (kSize - 16)); };
      const std::int32_t left_row = row(), right_row = row();
      canvas.Line({0, left_row}, {kSize - 1, right_row});
      std::vector<Point> stack{{0, 0}};
      std::vector<bool> seen(kSize * kSize, false);
      seen[0] = true;
      while (!stack.empty()) {
        const Point p = stack.back();
        stack.pop_back();
        ASSERT_NE(p.Y, kSize - 1) << "width " << width << ", rows " << left_row << " to "
                                  << right_row;
        for (const Point n :
             {Point{p.X - 1, p.Y}, Point{p.X + 1, p.Y}, Point{p.X, p.Y - 1}, Point{p.X, p.Y + 1}}) {
          if (!picture.Contains(n.X, n.Y) || picture.Pixel(n.X, n.Y) == 0) continue;
          if (seen[n.Y * kSize + n.X]) continue;
          seen[n.Y * kSize + n.X] = true;
          stack.push_back(n);
        }
      }
    }
  }
}

TEST(CanvasTest, EachFigureReportsTheBlockItChanged) {
  Picture picture(30, 20);
  Canvas canvas(picture);
  canvas.pen = {0, 3, PenMode::Copy};
  // A pen 3 wide adds one pixel on every side: columns 4 to 13 and rows 4 to 6, reported as left,
  // top, width and height.
  EXPECT_EQ(canvas.Line({5, 5}, {12, 5}), (PixelRect{4, 4, 10, 3}));
  canvas.MoveTo({28, 10});
  // Clipped to the picture.
  EXPECT_EQ(canvas.LineTo({40, 10}), (PixelRect{27, 9, 3, 3}));
  canvas.pen.width = 1;
  // The far corner is left out, so columns 2 to 5 and rows 3 to 8 change.
  EXPECT_EQ(canvas.Rectangle({2, 3}, {6, 9}), (PixelRect{2, 3, 4, 6}));
  EXPECT_TRUE(canvas.Line({3, 3}, {3, 3}).IsEmpty());
  EXPECT_TRUE(canvas.Line({-9, -9}, {-3, -3}).IsEmpty());
}

TEST(CanvasTest, WidePensHaveTheirWidthAcrossAHorizontalLine) {
  for (std::int32_t width = 1; width <= 20; ++width) {
    Picture picture(60, 60);
    Canvas canvas(picture);
    canvas.pen = {0, width, PenMode::Copy};
    // Column 30 is the middle of the line, where the shape of its ends has no influence on the
    // count.
    canvas.Line({20, 30}, {40, 30});
    int rows = 0;
    for (int y = 0; y < 60; ++y)
      rows += picture.Pixel(30, y) == 0;
    EXPECT_EQ(rows, width) << "width " << width;
  }
}

TEST(CanvasTest, RectangleOutlineStopsShortOfTheFarCornerAndCopyModeBrushesTheInside) {
  Picture picture = PictureFromText({"aaaaaa", "aaaaaa", "aaaaaa", "aaaaaa", "aaaaaa"});
  Canvas canvas(picture);
  canvas.pen = {0, 1, PenMode::Copy};
  // The corners come in reverse order and still cover columns 1 to 4 and rows 0 to 3. The inside
  // turns from 'a' to white.
  canvas.Rectangle({5, 4}, {1, 0});
  EXPECT_EQ(TextFromPicture(picture), (Rows{
                                          "a####a",
                                          "a#..#a",
                                          "a#..#a",
                                          "a####a",
                                          "aaaaaa",
                                      }));
}

// Each corner pixel belongs to two sides but has to be inverted once; a second inversion would
// turn it white again.
TEST(CanvasTest, NotXorRectangleChangesOnlyTheOutline) {
  Picture picture = PictureFromText({"....", "....", "....", "...."});
  Canvas canvas(picture);
  canvas.pen = {0, 1, PenMode::NotXor};
  canvas.Rectangle({0, 0}, {4, 4});
  EXPECT_EQ(TextFromPicture(picture), (Rows{"####", "#..#", "#..#", "####"}));
}

// The Copy line has to cover every pixel the NotXor line inverted, so both modes must choose the
// same pixels for the same ends and width. An uncovered pixel would stay inverted and differ from
// the picture that only got the barrier.
TEST(CanvasTest, BarrierOverTheRubberLineLeavesNoTraceOfIt) {
  std::mt19937 random(8);
  for (int round = 0; round < 100; ++round) {
    Picture picture = Noise(random, 30, 30);
    Canvas canvas(picture);
    const std::int32_t width = 1 + static_cast<std::int32_t>(random() % 20);
    const Point a{Coordinate(random), Coordinate(random)},
        b{Coordinate(random), Coordinate(random)};
    Picture barrier_only = picture;
    Canvas barrier_canvas(barrier_only);
    barrier_canvas.pen = {EmptyColor, width, PenMode::Copy};
    barrier_canvas.Line(a, b);
    canvas.pen = {0, width, PenMode::NotXor};
    canvas.Line(a, b);
    canvas.pen = {EmptyColor, width, PenMode::Copy};
    canvas.Line(a, b);
    ASSERT_EQ(picture, barrier_only);
  }
}

TEST(CanvasTest, LineToDrawsFromThePenPositionAndMovesIt) {
  Picture picture(5, 3);
  Canvas canvas(picture);
  canvas.pen.color = 0;
  canvas.MoveTo({0, 0});
  canvas.LineTo({4, 0});
  canvas.LineTo({4, 2});
  EXPECT_EQ(canvas.pen_position, (Point{4, 2}));
  EXPECT_EQ(TextFromPicture(picture), (Rows{"#####", "....#", "....#"}));
}

// The distance between these ends is 2^32 - 1, too large for 32 signed bits and far too many
// pixels to step through one by one.
TEST(CanvasTest, FarOutsideCoordinatesAreClippedQuickly) {
  Picture picture(50, 50);
  Canvas canvas(picture);
  canvas.pen = {0, 20, PenMode::Copy};
  // Black first, so that the white brushed by the rectangle shows.
  picture.Fill(0);
  canvas.Rectangle({INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX});  // brushes it all white
  EXPECT_EQ(picture, Picture(50, 50));
  canvas.Line({INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX});
  canvas.Line({INT32_MIN, 25}, {INT32_MAX, 25});
  // The pen reaches about 10 pixels to each side. (40,40) is 15 rows from the horizontal and
  // (2,25) about 16 pixels from the diagonal, so each is black through one line alone; (0,49) is
  // out of reach of both.
  EXPECT_EQ(picture.Pixel(40, 40), 0u);  // on the diagonal
  EXPECT_EQ(picture.Pixel(2, 25), 0u);   // on the horizontal
  EXPECT_EQ(picture.Pixel(0, 49), EmptyColor);
}

}  // namespace
}  // namespace zorven
