/*
 * Pins down the picture in memory: what a pixel reads as inside and outside, how a change of size
 * treats old pixels, when copies share storage, and how pixels lie in memory. Small pictures are
 * built from rows of letters and turned back into letters for comparison, '.' being white and '#'
 * black. Copies may share pixels, but a write to one must not show in another.
 */
#include "engine/picture.h"

#include <gtest/gtest.h>

#include "engine/point.h"
#include "text_picture.h"

namespace zorven {
namespace {

using test_support::PictureFromText;
using test_support::TextFromPicture;
using Rows = std::vector<std::string>;

TEST(PictureTest, NewPictureIsWhiteAndReadsBackWhatIsWritten) {
  Picture p(3, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(p.Pixel(x, y), EmptyColor);
  }
  p.SetPixel(2, 1, 0x00123456);
  EXPECT_EQ(p.Pixel(2, 1), 0x00123456u);
  p.SetPixel(0, 0, 0x00000000);
  EXPECT_EQ(p.Pixel(0, 0), 0u);
}

TEST(PictureTest, OutsideReadsGiveAllOnesAndOutsideWritesDoNothing) {
  Picture p = PictureFromText({"ab", "cd"});
  const Picture before = p;
  // {2, 0} and {0, 2} lie one step past the last column and row of a 2 x 2 picture; the INT32
  // extremes could expose an index computed before the range check.
  for (Point q : {Point{-1, 0}, Point{0, -1}, Point{2, 0}, Point{0, 2}, Point{-5, -5},
                  Point{INT32_MAX, INT32_MIN}}) {
    EXPECT_EQ(p.Pixel(q.X, q.Y), OutsideColor);
    p.SetPixel(q.X, q.Y, 0);
  }
  EXPECT_EQ(p, before);
  EXPECT_NE(OutsideColor, EmptyColor);
}

TEST(PictureTest, GrowingKeepsTheTopLeftAndAddsWhite) {
  Picture p = PictureFromText({"ab", "cd"});
  p.SetWidth(3);
  EXPECT_EQ(TextFromPicture(p), (Rows{"ab.", "cd."}));
  p.SetHeight(3);
  EXPECT_EQ(TextFromPicture(p), (Rows{"ab.", "cd.", "..."}));
  p.Resize(1, 2);
  EXPECT_EQ(TextFromPicture(p), (Rows{"a", "c"}));
}

// A picture with one side at zero holds no pixels, though the other side is remembered, so old
// letters must not reappear. With height first the sizes go 2 x 0, 0 x 0, 0 x 2, 2 x 2.
TEST(PictureTest, EmptiedToZeroAndGrownAgainIsAllWhite) {
  for (bool height_first : {true, false}) {
    Picture p = PictureFromText({"ab", "cd"});
    if (height_first) {
      p.SetHeight(0);
      EXPECT_TRUE(p.IsEmpty());
      p.SetWidth(0);
      p.SetHeight(2);
      p.SetWidth(2);
    } else {
      p.SetWidth(0);
      EXPECT_TRUE(p.IsEmpty());
      p.SetWidth(2);  // still no pixels: the height is 2 but nothing was kept
    }
    EXPECT_EQ(TextFromPicture(p), (Rows{"..", ".."}));
  }
}

TEST(PictureTest, CopiesAreIndependentInBothDirections) {
  Picture original = PictureFromText({"ab"});
  Picture copy = original;
  EXPECT_TRUE(copy.SharesPixelsWith(original));  // until one side writes
  copy.SetPixel(0, 0, 0);
  EXPECT_EQ(TextFromPicture(original), (Rows{"ab"}));
  EXPECT_EQ(TextFromPicture(copy), (Rows{"#b"}));

  Picture second = original;
  original.SetPixel(1, 0, 0);
  EXPECT_EQ(TextFromPicture(second), (Rows{"ab"}));

  Picture resized = second;
  resized.SetWidth(3);
  EXPECT_EQ(second.Width(), 2);
  Picture filled = second;
  filled.Fill(0);
  EXPECT_EQ(TextFromPicture(second), (Rows{"ab"}));
}

TEST(PictureTest, SizesBeyondTheLimitsAreRefusedWithTheirSize) {
  EXPECT_THROW(Picture(-1, 5), std::invalid_argument);
  EXPECT_THROW(Picture(65501, 1), std::length_error);
  EXPECT_THROW(Picture(1, 65501), std::length_error);
  try {
    // Both sides are within 65500, but 400 million pixels are too many, so the area has a limit
    // besides the sides.
    Picture(20000, 20000);
    FAIL() << "no exception";
  } catch (const std::length_error& e) {
    EXPECT_NE(std::string(e.what()).find("20000 x 20000"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("65500"), std::string::npos) << e.what();
  }
  Picture ok(65500, 1);
  EXPECT_EQ(ok.Width(), 65500);
}

TEST(PictureTest, StoredFormIsRgbxBytes) {
  Picture p(1, 1);
  p.SetPixel(0, 0, Rgb(1, 2, 3));
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(p.Bits());
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], 2);
  EXPECT_EQ(bytes[2], 3);
  EXPECT_EQ(bytes[3], 0xFF);
}

TEST(PictureTest, WrittenByHoldsWhatTheWriterWroteInRows) {
  // The writer fills one block, row after row without gaps, in stored form: pixel (x, y) is at y *
  // 3 + x, so (2, 1) is bits[5].
  const Picture p = Picture::WrittenBy(3, 2, [](std::uint32_t* bits) {
    for (std::uint32_t i = 0; i < 6; ++i)
      bits[i] = Picture::Stored(Rgb(i, 0, 0));
  });
  EXPECT_EQ(p.Width(), 3);
  EXPECT_EQ(p.Height(), 2);
  EXPECT_EQ(p.Pixel(2, 0), Rgb(2, 0, 0));
  EXPECT_EQ(p.Pixel(0, 1), Rgb(3, 0, 0));
  EXPECT_EQ(p.Pixel(2, 1), Rgb(5, 0, 0));
}

TEST(PictureTest, WrittenByMakesNoPictureWhenTheWriterFails) {
  const auto failing = [](std::uint32_t*) { throw std::runtime_error("damaged"); };
  EXPECT_THROW(Picture::WrittenBy(4, 4, failing), std::runtime_error);
  // std::length_error is no std::runtime_error, so this shows that the size is refused before the
  // writer runs and throws its own error.
  EXPECT_THROW(Picture::WrittenBy(65501, 1, failing), std::length_error);
}

}  // namespace
}  // namespace zorven
