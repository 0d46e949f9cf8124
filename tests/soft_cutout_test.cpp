#include "engine/cutout/soft_cutout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/cutout/edge_band.h"
#include "engine/seed_fill.h"

namespace zorven {
namespace {

constexpr int kSide = 48;
constexpr ColorValue kDisc = Rgb(200, 60, 40);
constexpr ColorValue kBackdrop = Rgb(40, 90, 210);

// The share of a pixel a disc covers, from 8 x 8 samples at the centres of its sub-pixels.
double Coverage(int x, int y, double cx, double cy, double radius) {
  int inside = 0;
  for (int sy = 0; sy < 8; ++sy) {
    for (int sx = 0; sx < 8; ++sx) {
      const double dx = x + (sx + 0.5) / 8 - cx, dy = y + (sy + 0.5) / 8 - cy;
      inside += dx * dx + dy * dy <= radius * radius ? 1 : 0;
    }
  }
  return inside / 64.0;
}

int Mix(int f, int b, double a) {
  return static_cast<int>(std::lround(a * f + (1 - a) * b));
}

// A disc over a flat backdrop, with its exact coverage, and what a fill of the backdrop from a
// corner leaves: the disc with the part of its ring the fill did not take (the object), and the
// backdrop with the rest of it (the other picture).
struct DiscScene {
  std::vector<double> alpha;
  Picture object;
  Picture backdrop;

  explicit DiscScene(std::int32_t depth = 60) : alpha(kSide * kSide), object(kSide, kSide) {
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const double a = Coverage(x, y, 23.3, 24.1, 14.6);
        alpha[static_cast<std::size_t>(y * kSide + x)] = a;
        object.SetPixel(
            x, y,
            Rgb(Mix(Red(kDisc), Red(kBackdrop), a), Mix(Green(kDisc), Green(kBackdrop), a),
                Mix(Blue(kDisc), Blue(kBackdrop), a)));
      }
    }
    backdrop = Picture(kSide, kSide);
    SeedFill fill;
    fill.RunSeedFill(object, backdrop, Point{0, 0}, depth);
  }
  double Alpha(int x, int y) const { return alpha[static_cast<std::size_t>(y * kSide + x)]; }
};

struct Rgba {
  int r, g, b, a;
};

std::vector<Rgba> Rows(const SoftCutout& cutout) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(cutout.Width()) * 4);
  std::vector<Rgba> pixels;
  for (int y = 0; y < cutout.Height(); ++y) {
    cutout.RgbaRow(y, bytes.data());
    for (int x = 0; x < cutout.Width(); ++x) {
      const std::uint8_t* p = bytes.data() + 4 * x;
      pixels.push_back({p[0], p[1], p[2], p[3]});
    }
  }
  return pixels;
}

// The hard cut-out's pixel: the object's colour opaque, or transparent white.
Rgba Hard(const Picture& object, int x, int y) {
  const ColorValue c = object.Pixel(x, y);
  return c == EmptyColor ? Rgba{255, 255, 255, 0} : Rgba{Red(c), Green(c), Blue(c), 255};
}

bool operator==(const Rgba& a, const Rgba& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(SoftCutoutTest, TheDiscsRingComesBackWithItsCoverageAndTheDiscsColour) {
  const DiscScene scene;
  const std::vector<Rgba> pixels = Rows(SoftCutout(scene.object, scene.backdrop));
  int ring = 0;
  double alpha_error = 0;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const double truth = scene.Alpha(x, y);
      const Rgba& p = pixels[static_cast<std::size_t>(y * kSide + x)];
      if (truth == 0 || truth == 1) continue;
      ++ring;
      alpha_error += std::abs(p.a / 255.0 - truth);
      // A colour within a tenth of the contrast of the backdrop's is taken as backdrop.
      EXPECT_NEAR(p.a / 255.0, truth, 0.1) << x << "," << y;
      // Where the disc shows enough to carry a colour, it is the disc's, not a mix.
      if (truth >= 0.25) {
        EXPECT_NEAR(p.r, Red(kDisc), 8) << x << "," << y;
        EXPECT_NEAR(p.g, Green(kDisc), 8) << x << "," << y;
        EXPECT_NEAR(p.b, Blue(kDisc), 8) << x << "," << y;
      }
    }
  }
  ASSERT_GT(ring, 60);
  EXPECT_LT(alpha_error / ring, 0.02);
}

// The band by its definition: pixels held by either picture within width - 1 pixels (each way)
// of a pixel with one of the other kind among its eight neighbours.
std::vector<bool> BandByDefinition(const Picture& object, const Picture& backdrop, int width) {
  const int w = object.Width(), h = object.Height();
  const auto kind = [&](int x, int y) {
    if (!object.Contains(x, y)) return 0;
    if (object.Pixel(x, y) != EmptyColor) return 1;
    return backdrop.Pixel(x, y) != EmptyColor ? 2 : 0;
  };
  const auto at = [w](int x, int y) { return static_cast<std::size_t>(y) * w + x; };
  std::vector<bool> band(static_cast<std::size_t>(w) * h);
  const int reach = width - 1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      bool border = false;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          border = border || (kind(x, y) != 0 && kind(x + dx, y + dy) == 3 - kind(x, y));
        }
      }
      if (!border) continue;
      for (int by = std::max(0, y - reach); by <= std::min(h - 1, y + reach); ++by) {
        for (int bx = std::max(0, x - reach); bx <= std::min(w - 1, x + reach); ++bx) {
          if (kind(bx, by) != 0) band[at(bx, by)] = true;
        }
      }
    }
  }
  return band;
}

TEST(SoftCutoutTest, BeyondTheEdgeWidthEveryPixelIsAsInTheHardCutout) {
  const DiscScene scene;
  for (const int width : {1, 3, 6}) {
    SCOPED_TRACE(width);
    const std::vector<Rgba> pixels = Rows(SoftCutout(scene.object, scene.backdrop, width));
    const std::vector<bool> band = BandByDefinition(scene.object, scene.backdrop, width);
    int soft = 0;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const auto i = static_cast<std::size_t>(y * kSide + x);
        if (band[i]) {
          soft += pixels[i] == Hard(scene.object, x, y) ? 0 : 1;
        } else {
          EXPECT_TRUE(pixels[i] == Hard(scene.object, x, y)) << x << "," << y;
        }
      }
    }
    EXPECT_GT(soft, 20);  // the band itself did turn soft
  }
}

TEST(SoftCutoutTest, AnEdgeAgainstWhiteInBothPicturesStaysHard) {
  const DiscScene scene;
  // A white line around the disc, as a barrier line drawn before the fill would leave it: the
  // backdrop no longer touches the disc anywhere.
  Picture object = scene.object;
  Picture backdrop = scene.backdrop;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const double d = std::hypot(x + 0.5 - 23.3, y + 0.5 - 24.1);
      if (d > 15.5 && d < 17.5) {
        object.SetPixel(x, y, EmptyColor);
        backdrop.SetPixel(x, y, EmptyColor);
      }
    }
  }
  for (const Picture& other : {backdrop, Picture(kSide, kSide)}) {
    const std::vector<Rgba> pixels = Rows(SoftCutout(object, other, 16));
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        EXPECT_TRUE(pixels[static_cast<std::size_t>(y * kSide + x)] == Hard(object, x, y))
            << x << "," << y;
      }
    }
  }
}

// A picture large enough to be worked on two stripes, of a width that ends inside a word: blobs
// of object, backdrop and white in both, with specks of each, so that borders cross word and
// stripe boundaries at every angle.
TEST(SoftCutoutTest, TheBandOfALargePictureIsTheBandByItsDefinition) {
  constexpr int kWide = 1093, kTall = 1001;
  Picture object(kWide, kTall), backdrop(kWide, kTall);
  std::uint32_t noise = 12345;
  for (int y = 0; y < kTall; ++y) {
    for (int x = 0; x < kWide; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const double wave = std::sin(x * 0.05) + std::cos(y * 0.037 + x * 0.011);
      const int speck = static_cast<int>(noise >> 24) % 97;
      const int held = speck == 0    ? 0
                       : speck == 1  ? 1
                       : speck == 2  ? 2
                       : wave > 0.3  ? 1
                       : wave > -1.2 ? 2
                                     : 0;
      const ColorValue colour = Rgb(static_cast<int>(noise >> 8) & 0xFF, 100, 50);
      if (held == 1) object.SetPixel(x, y, colour);
      if (held == 2) backdrop.SetPixel(x, y, colour);
    }
  }
  for (const int width : {1, 3, 16}) {
    SCOPED_TRACE(width);
    const EdgeBand band = FindEdgeBand(object, backdrop, width);
    const std::vector<bool> expected = BandByDefinition(object, backdrop, width);
    int mismatches = 0, in_band = 0;
    for (int y = 0; y < kTall; ++y) {
      for (int x = 0; x < kWide; ++x) {
        const bool held_in_band = band.HeldBy(x, y) != kNeither && band.InBand(x, y);
        in_band += held_in_band ? 1 : 0;
        mismatches += held_in_band != expected[static_cast<std::size_t>(y) * kWide + x] ? 1 : 0;
      }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(in_band, kWide * kTall / 50);
  }
}

TEST(SoftCutoutTest, RefusesPicturesOfDifferentSizesAndWidthsOutOfRange) {
  const Picture picture(10, 10);
  EXPECT_THROW(SoftCutout(picture, Picture(10, 11)), std::invalid_argument);
  EXPECT_THROW(SoftCutout(picture, picture, kMinEdgeWidth - 1), std::invalid_argument);
  EXPECT_THROW(SoftCutout(picture, picture, kMaxEdgeWidth + 1), std::invalid_argument);
  EXPECT_NO_THROW(SoftCutout(picture, picture, kMaxEdgeWidth));
}

}  // namespace
}  // namespace zorven
