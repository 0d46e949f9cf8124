// A picture shown at a scale: which pixel a screen position shows, what the screen pixels hold
// (sharp blocks when enlarged, averages when reduced), the reduced copies kept up to date by
// changed blocks, and thin figures traced so that they stay visible.

#include "engine/zoom/scaled_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "engine/canvas.h"
#include "engine/zoom/scaled_rows.h"
#include "rendered.h"
#include "text_picture.h"

namespace zorven {
namespace {

using test_support::PictureFromText;
using test_support::Render;

int LargestChannelDifference(ColorValue a, ColorValue b) {
  return std::max(
      {AbsDiff(Red(a), Red(b)), AbsDiff(Green(a), Green(b)), AbsDiff(Blue(a), Blue(b))});
}

// What screen pixel (x, y) stands for, per channel: the picture over the square of positions it
// covers, in blocks of `block` x `block` pixels (fewer at the right and bottom edges), each taken
// as the exact average of its pixels and weighted by the part of it covered. With blocks of one
// pixel this is the exact box filter; with the blocks of a reduced copy, what the screen pixel
// would show of the copy's pixels were they exact. In units of 1 / Num() picture pixels, so that
// no part of a pixel is rounded.
std::array<double, 3> BlockAverage(const Picture& picture, Scale scale, int block, int x, int y) {
  const std::int64_t n = scale.Num(), d = scale.Den(), unit = n * block;
  // Calls add(block index, covered units) for each block along one axis.
  const auto along = [&](std::int64_t screen, std::int64_t size, auto&& add) {
    const std::int64_t from = screen * d, to = std::min((screen + 1) * d, size * n);
    for (std::int64_t k = from / unit; k * unit < to; ++k)
      add(static_cast<int>(k), std::min((k + 1) * unit, to) - std::max(k * unit, from));
  };
  std::array<double, 3> sum{};
  double area = 0;
  along(y, picture.Height(), [&](int block_y, std::int64_t down) {
    along(x, picture.Width(), [&](int block_x, std::int64_t across) {
      std::array<double, 3> block_sum{};
      int count = 0;
      for (int py = block_y * block; py < std::min((block_y + 1) * block, picture.Height()); ++py) {
        for (int px = block_x * block; px < std::min((block_x + 1) * block, picture.Width());
             ++px) {
          const ColorValue c = picture.Pixel(px, py);
          block_sum[0] += Red(c);
          block_sum[1] += Green(c);
          block_sum[2] += Blue(c);
          ++count;
        }
      }
      const auto part = static_cast<double>(across * down);
      for (int channel = 0; channel < 3; ++channel)
        sum[channel] += block_sum[channel] / count * part;
      area += part;
    });
  });
  for (double& channel : sum)
    channel /= area;
  return sum;
}

// The exact box filter, each channel rounded.
ColorValue ExactAverage(const Picture& picture, Scale scale, int x, int y) {
  const std::array<double, 3> exact = BlockAverage(picture, scale, 1, x, y);
  return Rgb(int(std::lround(exact[0])), int(std::lround(exact[1])), int(std::lround(exact[2])));
}

// How far a shown pixel lies from an average, in the channel where it lies farthest.
double Distance(ColorValue shown, const std::array<double, 3>& average) {
  return std::max({std::abs(Red(shown) - average[0]), std::abs(Green(shown) - average[1]),
                   std::abs(Blue(shown) - average[2])});
}

Picture Checkerboard(int width, int height) {
  Picture picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      picture.SetPixel(x, y, (x + y) % 2 == 0 ? 0x000000 : 0xFFFFFF);
  }
  return picture;
}

// Steep ramps in every channel: a copy pixel read one place off shows at once. The steps keep
// every channel below 256.
Picture Ramps(int width, int height) {
  const int across = 255 / width, down = 255 / height;
  Picture picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      picture.SetPixel(x, y, Rgb(across * x, down * y, (across * x + down * y) / 2));
  }
  return picture;
}

struct PositionCase {
  Scale scale;
  std::int64_t screen;
  std::int64_t pixel;
};

TEST(ScaleTest, AScreenPositionShowsThePixelFloorOfPositionOverScale) {
  const PositionCase cases[] = {
      {{1, 1}, 0, 0},
      {{1, 1}, 352, 352},
      {{1, 1}, -1, -1},
      {{2, 1}, 0, 0},
      {{2, 1}, 1, 0},
      {{2, 1}, 2, 1},
      {{2, 1}, 7, 3},
      {{2, 1}, -1, -1},
      {{2, 1}, -2, -1},
      {{2, 1}, -3, -2},
      {{3, 2}, 1, 0},
      {{3, 2}, 2, 1},
      {{3, 2}, 3, 2},
      {{3, 2}, 4, 2},
      {{32, 1}, 31, 0},
      {{32, 1}, 32, 1},
      {{1, 2}, 3, 6},
      {{1, 4}, 1, 4},
      {{1, 4}, -1, -4},
      {{1, 64}, 2, 128},
      {{1600, 6000}, 1, 3},
      {{1600, 6000}, 2, 7},
      {{1600, 6000}, 1499, 5621},
      {{2, 3}, 5, 7},
  };
  for (const PositionCase& c : cases) {
    EXPECT_EQ(c.scale.PixelAt(c.screen), c.pixel)
        << c.scale.Num() << "/" << c.scale.Den() << " at " << c.screen;
  }
}

TEST(ScaleTest, EveryPixelOwnsTheScreenPositionsFromItsStartToTheNextOnesStart) {
  for (const Scale scale : {Scale{1, 1}, Scale{3, 2}, Scale{5, 1}, Scale{2, 3}, Scale{4, 15},
                            Scale{1, 7}, Scale{353, 6000}}) {
    for (std::int64_t p = -20; p < 200; ++p) {
      for (std::int64_t x = scale.ScreenStart(p); x < scale.ScreenStart(p + 1); ++x)
        ASSERT_EQ(scale.PixelAt(x), p) << scale.Num() << "/" << scale.Den();
      // Below 100% some pixels start on no screen position of their own; none is skipped above.
      if (scale >= Scale{}) {
        ASSERT_LT(scale.ScreenStart(p), scale.ScreenStart(p + 1));
      }
    }
    // The last screen position of a picture shows pixels of it, the next one none.
    EXPECT_LT(scale.PixelAt(scale.Extent(6000) - 1), 6000);
    EXPECT_GE(scale.PixelAt(scale.Extent(6000)), 6000);
  }
}

TEST(ScaledViewTest, EnlargedEachPixelIsASharpBlock) {
  const Picture picture = PictureFromText({"abc", "d.#"});
  const Picture screen = Render(picture, Scale{2, 1});
  EXPECT_EQ(test_support::TextFromPicture(screen), (std::vector<std::string>{
                                                       "aabbcc",
                                                       "aabbcc",
                                                       "dd..##",
                                                       "dd..##",
                                                   }));
  // 150%: blocks of one and two screen pixels, as the pointer maps them.
  const Picture wide = Render(picture, Scale{3, 2});
  ASSERT_EQ(wide.Width(), 5);
  for (int x = 0; x < 5; ++x) {
    for (int y = 0; y < 3; ++y)
      EXPECT_EQ(wide.Pixel(x, y), picture.Pixel(x * 2 / 3, y * 2 / 3)) << x << "," << y;
  }
}

TEST(ScaledViewTest, AtHalfSizeEachScreenPixelIsTheAverageOfItsFourPixels) {
  Picture picture(5, 3);  // odd sides: the last column and row average what there is
  const ColorValue colours[3][5] = {
      {Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(10, 20, 30), Rgb(30, 40, 50), Rgb(100, 0, 7)},
      {Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(50, 60, 70), Rgb(70, 80, 91), Rgb(200, 3, 9)},
      {Rgb(1, 2, 3), Rgb(3, 4, 5), Rgb(9, 9, 9), Rgb(11, 11, 11), Rgb(40, 40, 40)},
  };
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x)
      picture.SetPixel(x, y, colours[y][x]);
  }
  const Picture screen = Render(picture, Scale{1, 2});
  ASSERT_EQ(screen.Width(), 3);
  ASSERT_EQ(screen.Height(), 2);
  EXPECT_EQ(screen.Pixel(0, 0), Rgb(128, 128, 128));
  EXPECT_EQ(screen.Pixel(1, 0), Rgb(40, 50, 60));
  EXPECT_EQ(screen.Pixel(2, 0), Rgb(150, 2, 8));
  EXPECT_EQ(screen.Pixel(0, 1), Rgb(2, 3, 4));
  EXPECT_EQ(screen.Pixel(1, 1), Rgb(10, 10, 10));
  EXPECT_EQ(screen.Pixel(2, 1), Rgb(40, 40, 40));
}

TEST(ScaledViewTest, AOnePixelCheckerboardShowsAnEvenGreyAtHalfSizeAndBelow) {
  const Picture board = Checkerboard(96, 80);
  // Exactly grey where the screen pixels cover whole blocks of pixels.
  for (const Scale scale : {Scale{1, 2}, Scale{1, 4}, Scale{1, 16}}) {
    const Picture screen = Render(board, scale);
    for (int y = 0; y < screen.Height(); ++y) {
      for (int x = 0; x < screen.Width(); ++x)
        ASSERT_EQ(screen.Pixel(x, y), Rgb(128, 128, 128)) << scale.Den() << " " << x << "," << y;
    }
  }
  // Between them no stripes: every screen pixel (but the partly covered last ones) close to grey.
  for (const Scale scale : {Scale{1, 3}, Scale{3, 8}, Scale{1, 5}, Scale{4, 15}, Scale{1, 12}}) {
    const Picture screen = Render(board, scale);
    for (int y = 0; y < screen.Height() - 1; ++y) {
      for (int x = 0; x < screen.Width() - 1; ++x) {
        ASSERT_LE(LargestChannelDifference(screen.Pixel(x, y), Rgb(128, 128, 128)), 2)
            << scale.Num() << "/" << scale.Den() << " at " << x << "," << y;
      }
    }
  }
}

// The box filter itself where the picture is read directly (above half size) and where the
// screen pixels cover whole pixels of a reduced copy (1/2, 1/4, 1/8).
TEST(ScaledViewTest, ReducedScreenPixelsMatchTheExactBoxFilter) {
  for (const Picture& picture : {Checkerboard(48, 40), Ramps(48, 40)}) {
    for (const Scale scale :
         {Scale{3, 4}, Scale{2, 3}, Scale{5, 9}, Scale{1, 2}, Scale{1, 4}, Scale{1, 8}}) {
      const Picture screen = Render(picture, scale);
      for (int y = 0; y < screen.Height(); ++y) {
        for (int x = 0; x < screen.Width(); ++x) {
          ASSERT_LE(
              LargestChannelDifference(screen.Pixel(x, y), ExactAverage(picture, scale, x, y)), 2)
              << scale.Num() << "/" << scale.Den() << " at " << x << "," << y;
        }
      }
    }
  }
}

// Pictures whose size is no multiple of the copies' blocks, at 1/4 and below, the last column and
// row of the screen included; each copy pixel at an edge weighs its inputs by the picture pixels
// they stand for. Where a screen pixel is one pixel of a reduced copy (1/4, 1/8, 1/64), it is the
// exact average of the picture pixels it stands for, as far as the copies' rounding lets it be:
// each copy rounds its averages once, by at most half a step, so 1/4 is within one step of the
// exact average and 1/2^k within k/2 steps. Between those scales (3/20) a screen pixel weighs the
// copy pixels it covers, each the average of its whole block however little of the block it
// covers: it lies within two steps of that average of the blocks' exact averages, and on noise
// tens of steps from the exact average of the pixels it covers, by design.
TEST(ScaledViewTest, ScreenPixelsAtTheRightAndBottomEdgesAverageWhatTheyStandFor) {
  struct Case {
    Scale scale;
    bool whole_blocks;  // compared with the average of the blocks of the copy it reads
    double most;        // steps from that average, in any channel
  };
  const Case cases[] = {{Scale{1, 4}, false, 1.0},
                        {Scale{1, 8}, false, 1.5},
                        {Scale{1, 64}, false, 3.0},
                        {Scale{3, 20}, true, 2.0}};
  std::mt19937 random(11);
  for (const auto& [width, height] : {std::pair{7, 5}, std::pair{13, 11}, std::pair{67, 45}}) {
    Picture picture(width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x)
        picture.SetPixel(x, y, static_cast<ColorValue>(random() & 0xFFFFFF));
    }
    for (const Case& c : cases) {
      const int block = c.whole_blocks ? 1 << ReductionLevel(c.scale) : 1;
      const Picture screen = Render(picture, c.scale);
      for (int y = 0; y < screen.Height(); ++y) {
        for (int x = 0; x < screen.Width(); ++x) {
          ASSERT_LE(Distance(screen.Pixel(x, y), BlockAverage(picture, c.scale, block, x, y)),
                    c.most)
              << width << "x" << height << " at " << c.scale.Num() << "/" << c.scale.Den() << ", "
              << x << "," << y;
        }
      }
    }
  }
}

// Between those scales a screen pixel weighs whole pixels of a reduced copy, each the average
// of a block of 2^k x 2^k pixels: on ramps it lies within the colours of the pixels it covers,
// widened by one such block on each side.
TEST(ScaledViewTest, ReducedScreenPixelsStayWithinThePixelsTheyCover) {
  const Picture ramps = Ramps(96, 80);
  for (const Scale scale : {Scale{1, 3}, Scale{3, 8}, Scale{1, 5}, Scale{4, 15}, Scale{1, 7},
                            Scale{1, 12}, Scale{151, 400}, Scale{1, 24}}) {
    const std::int64_t block = std::int64_t{1} << ReductionLevel(scale);
    const Picture screen = Render(ramps, scale);
    for (int y = 0; y < screen.Height(); ++y) {
      for (int x = 0; x < screen.Width(); ++x) {
        // Ramps grow to the right and down: the corners of the widened square bound them.
        const auto low = ramps.Pixel(std::max<int>(0, int(scale.PixelAt(x) - block)),
                                     std::max<int>(0, int(scale.PixelAt(y) - block)));
        const auto high = ramps.Pixel(std::min<int>(95, int(scale.PixelAt(x + 1) + block)),
                                      std::min<int>(79, int(scale.PixelAt(y + 1) + block)));
        const ColorValue shown = screen.Pixel(x, y);
        for (int shift : {0, 8, 16}) {
          const int v = int(shown >> shift & 0xFF);
          ASSERT_GE(v, int(low >> shift & 0xFF))
              << scale.Num() << "/" << scale.Den() << " at " << x << "," << y;
          ASSERT_LE(v, int(high >> shift & 0xFF))
              << scale.Num() << "/" << scale.Den() << " at " << x << "," << y;
        }
      }
    }
  }
}

// What a preview shows: pixels worked out from a picture as they are read.
class InvertedSource final : public PixelSource {
 public:
  explicit InvertedSource(const Picture& picture) : picture_(picture) {}
  std::int32_t Width() const override { return picture_.Width(); }
  std::int32_t Height() const override { return picture_.Height(); }
  const std::uint32_t* Row(std::int32_t y, std::int32_t left, std::int32_t count,
                           std::uint32_t* scratch) const override {
    for (std::int32_t i = 0; i < count; ++i)
      scratch[i] = ~picture_.Row(y)[left + i] | 0xFF000000u;
    return scratch;
  }

 private:
  const Picture& picture_;
};

TEST(ScaledViewTest, ASourceWorkedOutRowByRowShowsAsThePictureItStandsFor) {
  std::mt19937 random(7);
  Picture picture(37, 29), inverted(37, 29);
  for (int y = 0; y < 29; ++y) {
    for (int x = 0; x < 37; ++x) {
      const ColorValue c = static_cast<ColorValue>(random()) & 0xFFFFFF;
      picture.SetPixel(x, y, c);
      inverted.SetPixel(x, y, ~c & 0xFFFFFF);
    }
  }
  const InvertedSource source(picture);
  for (const Scale scale : {Scale{1, 1}, Scale{5, 2}, Scale{2, 3}, Scale{1, 4}, Scale{2, 9}}) {
    ReducedCopies copies;
    EXPECT_EQ(Render(source, copies, scale), Render(inverted, scale))
        << scale.Num() << "/" << scale.Den();
  }
}

// A change reported as a block reaches the reduced copies, and its screen block holds every
// screen pixel that it changed.
TEST(ScaledViewTest, ChangedBlocksReachTheCopiesAndTheirScreenBlocksHoldEveryChange) {
  std::mt19937 random(11);
  for (const Scale scale : {Scale{3, 1}, Scale{3, 2}, Scale{1, 1}, Scale{2, 3}, Scale{1, 3},
                            Scale{4, 15}, Scale{1, 8}, Scale{3, 50}}) {
    Picture picture = Ramps(83, 61);
    const PictureSource source(picture);
    ReducedCopies copies;
    Picture before = Render(source, copies, scale);
    for (int round = 0; round < 20; ++round) {
      Canvas canvas(picture);
      canvas.pen = {static_cast<ColorValue>(random()) & 0xFFFFFF,
                    1 + static_cast<std::int32_t>(random() % 5), PenMode::Copy};
      const auto coordinate = [&] { return static_cast<std::int32_t>(random() % 90) - 4; };
      const PixelRect changed =
          canvas.Line({coordinate(), coordinate()}, {coordinate(), coordinate()});
      copies.Invalidate(changed);
      const Picture after = Render(source, copies, scale);
      ASSERT_EQ(after, Render(picture, scale)) << "round " << round;
      const PixelRect block = ScreenBlockOf(scale, changed);
      for (int y = 0; y < after.Height(); ++y) {
        for (int x = 0; x < after.Width(); ++x) {
          const bool inside = x >= block.left && x < block.left + block.width && y >= block.top &&
                              y < block.top + block.height;
          if (!inside) {
            ASSERT_EQ(after.Pixel(x, y), before.Pixel(x, y)) << x << "," << y;
          }
        }
      }
      before = after;
    }
  }
}

// Pixels told one by one, scattered over the picture (what a step of the preview's depth
// changes), reach the copies and the averages kept at both scales shown last, and nothing else
// changes.
TEST(ScaledViewTest, PixelsToldOneByOneReachTheCopiesAndTheAveragesKept) {
  std::mt19937 random(5);
  // Pairs of scales shown by turns: averages kept from the picture itself (2/3) and from copies
  // 1 to 4, and a copy shown as it is (1/4).
  const std::pair<Scale, Scale> pairs[] = {
      {Scale{2, 3}, Scale{1, 3}}, {Scale{1, 4}, Scale{3, 50}}, {Scale{3, 10}, Scale{1, 1}}};
  for (const auto& [first, second] : pairs) {
    Picture picture = Ramps(203, 97);
    const PictureSource source(picture);
    ReducedCopies copies;
    for (int round = 0; round < 12; ++round) {
      for (const Scale scale : {first, second}) {
        ASSERT_EQ(Render(source, copies, scale), Render(picture, scale))
            << scale.Num() << "/" << scale.Den() << " round " << round;
      }
      // Scattered pixels, a run along a row, and a pixel told twice.
      std::vector<std::uint32_t> changed;
      for (int i = 0; i < 40; ++i) {
        changed.push_back(static_cast<std::uint32_t>(random() % 97) << 16 |
                          static_cast<std::uint32_t>(random() % 203));
      }
      const std::uint32_t row = static_cast<std::uint32_t>(random() % 97) << 16;
      for (std::uint32_t x = 150; x < 203; ++x)
        changed.push_back(row | x);
      changed.push_back(changed.front());
      for (const std::uint32_t p : changed) {
        picture.SetPixel(static_cast<std::int32_t>(p & 0xFFFF), static_cast<std::int32_t>(p >> 16),
                         static_cast<ColorValue>(random()) & 0xFFFFFF);
      }
      copies.PixelsChanged(changed, source);
    }
  }
}

TEST(ScaledViewTest, ACopyKeptUpToDateFollowsANewSizeAndAChangeOfEverything) {
  for (const Scale scale : {Scale{1, 4}, Scale{1, 3}, Scale{3, 4}}) {
    Picture picture = Ramps(64, 48);
    const PictureSource source(picture);
    ReducedCopies copies;
    Render(source, copies, scale);
    picture = Checkerboard(64, 48);
    copies.InvalidateAll();
    EXPECT_EQ(Render(source, copies, scale), Render(picture, scale)) << scale.Den();
    picture = Ramps(30, 70);
    EXPECT_EQ(Render(source, copies, scale), Render(picture, scale)) << scale.Den();
  }
}

// Averages kept for the scales shown last are copied when shown again; another scale in
// between does not disturb them.
TEST(ScaledViewTest, AveragesShownAgainAreTheSame) {
  const Picture picture = Ramps(300, 200);
  const PictureSource source(picture);
  ReducedCopies copies;
  const Picture third = Render(source, copies, Scale{1, 3});
  const Picture two_thirds = Render(source, copies, Scale{2, 3});
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(Render(source, copies, Scale{1, 3}), third);
    EXPECT_EQ(Render(source, copies, Scale{2, 3}), two_thirds);
    EXPECT_EQ(Render(source, copies, Scale{2, 5}), Render(picture, Scale{2, 5}));
  }
}

TEST(ScaledViewTest, TracedSegmentsShowTheirOwnPixelsOverTheAverage) {
  // A grey picture with the selection frame: a 1-pixel outline of inverted grey.
  Picture picture(200, 120);
  picture.Fill(Rgb(200, 200, 200));
  Canvas canvas(picture);
  canvas.pen = {0x000000, 1, PenMode::NotXor};
  canvas.Rectangle({13, 21}, {171, 98});
  const Segment frame[] = {
      {{13, 21}, {170, 21}}, {{13, 97}, {170, 97}}, {{13, 21}, {13, 97}}, {{170, 21}, {170, 97}}};
  const Scale scale{1, 8};
  Picture screen = Render(picture, scale);
  // Averaged away: a pixel in eight barely darkens its screen pixel.
  EXPECT_GT(Red(screen.Pixel(13 / 8, 50 / 8)), 150);
  TraceSegments(PictureSource(picture), scale, frame, {0, 0, screen.Width(), screen.Height()},
                screen.MutableBits(), screen.Width());
  const ColorValue inverted = Rgb(55, 55, 55);
  for (const int y : {21 / 8, 50 / 8, 97 / 8}) {
    EXPECT_EQ(screen.Pixel(13 / 8, y), inverted) << y;
    EXPECT_EQ(screen.Pixel(170 / 8, y), inverted) << y;
  }
  for (const int x : {13 / 8, 90 / 8, 170 / 8}) {
    EXPECT_EQ(screen.Pixel(x, 21 / 8), inverted) << x;
    EXPECT_EQ(screen.Pixel(x, 97 / 8), inverted) << x;
  }
  EXPECT_EQ(screen.Pixel(90 / 8, 50 / 8), Rgb(200, 200, 200));  // inside stays as it was
}

// The vector kernels behind the averages against the plain per-channel loop, for each set the
// CPU can run: the same value for every pixel they make.
TEST(ScaledRowsTest, EveryKernelSetWeighsAsThePlainLoopDoes) {
  std::vector<const kernels::ScaledRowKernels*> sets{&kernels::Sse2ScaledRows()};
  if (__builtin_cpu_supports("avx2")) sets.push_back(&kernels::Avx2ScaledRows());
  std::mt19937 random(13);
  const auto pixel = [&] { return static_cast<std::uint32_t>(random()) | 0xFF000000u; };
  const auto taps = [&](bool third) {
    const auto a = static_cast<std::uint16_t>(random() % 257);
    const auto b = static_cast<std::uint16_t>(third ? random() % (257 - a) : 256 - a);
    return kernels::Taps{{a, b, static_cast<std::uint16_t>(256 - a - b)}};
  };
  constexpr std::int32_t kCount = 53, kRow = 90;
  std::vector<std::uint32_t> row(kRow), r0(kCount), r1(kCount), r2(kCount);
  for (auto* v : {&row, &r0, &r1, &r2}) {
    for (auto& p : *v)
      p = pixel();
  }
  std::vector<kernels::Taps> along(kCount);
  std::vector<std::int32_t> first(kCount);
  for (std::int32_t i = 0; i < kCount; ++i) {
    along[static_cast<std::size_t>(i)] = taps(i % 3 != 0);
    first[static_cast<std::size_t>(i)] = i * 3 / 2;
  }
  const std::uint32_t* rows[3] = {r0.data(), r1.data(), r2.data()};
  for (const kernels::ScaledRowKernels* set : sets) {
    std::vector<std::int16_t> lanes(16 * (kCount + 1));
    set->lay_out(along.data(), kCount, lanes.data());
    std::vector<std::uint32_t> out(kCount);
    const std::int32_t made =
        set->weigh_along(row.data(), kRow, first.data(), lanes.data(), kCount, out.data());
    EXPECT_GE(made, kCount - 4);
    for (std::int32_t i = 0; i < made; ++i) {
      ASSERT_EQ(out[static_cast<std::size_t>(i)],
                kernels::Weigh(row.data() + first[static_cast<std::size_t>(i)],
                               along[static_cast<std::size_t>(i)], false))
          << i;
    }
    for (const bool third : {false, true}) {
      for (const bool swap : {false, true}) {
        const kernels::Taps w = taps(third);
        const std::int32_t across = set->weigh_across(rows, w, kCount, swap, out.data());
        EXPECT_GE(across, kCount - 8);
        for (std::int32_t i = 0; i < across; ++i) {
          const std::uint32_t px[3] = {r0[static_cast<std::size_t>(i)],
                                       r1[static_cast<std::size_t>(i)],
                                       r2[static_cast<std::size_t>(i)]};
          ASSERT_EQ(out[static_cast<std::size_t>(i)], kernels::Weigh(px, w, swap)) << i;
        }
      }
    }
    const std::int32_t swapped = set->swap_red_blue(r0.data(), kCount, out.data());
    EXPECT_GE(swapped, kCount - 8);
    for (std::int32_t i = 0; i < swapped; ++i) {
      const std::uint32_t p = r0[static_cast<std::size_t>(i)];
      ASSERT_EQ(out[static_cast<std::size_t>(i)],
                (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16);
    }
  }
}

}  // namespace
}  // namespace zorven
