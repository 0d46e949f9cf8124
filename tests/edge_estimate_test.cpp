#include "engine/cutout/edge_estimate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/color.h"
#include "engine/cutout/edge_band.h"

namespace zorven {
namespace {

// A band pixel where the soft edge puts it.
struct Placed {
  std::int32_t y, x;
  std::uint32_t rgba;
  bool operator==(const Placed&) const = default;
};

std::vector<Placed> Flattened(const SoftEdge& edge) {
  std::vector<Placed> placed;
  for (const SoftEdge::Part& part : edge.parts) {
    for (std::size_t row = 0; row + 1 < part.row_starts.size(); ++row) {
      for (std::uint32_t i = part.row_starts[row]; i < part.row_starts[row + 1]; ++i) {
        placed.push_back({part.first_row + static_cast<std::int32_t>(row), part.pixels[i].x,
                          part.pixels[i].rgba});
      }
    }
  }
  return placed;
}

// A composite cut out as a fill would leave it, large enough for two stripes and of a width
// that ends inside a word: a textured object over a smooth backdrop with soft borders at every
// angle, strands thinner than the band, and specks of white in both pictures and of each kind.
struct Scene {
  Picture object;
  Picture backdrop;
};

Scene MakeScene(int width, int height) {
  Scene scene{Picture(width, height), Picture(width, height)};
  std::uint32_t noise = 777;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const double wave = std::sin(x * 0.013) + std::cos(y * 0.011 + x * 0.004);
      const double strand = std::abs(std::sin(x * 0.004 + y * 0.029));
      const double a = std::clamp(std::max((wave - 0.3) * 3 + 0.5, 0.9 - strand * 6), 0.0, 1.0);
      const int grain = static_cast<int>(noise >> 27);
      const int f[3] = {150 + (x * 7 + y * 3) % 60, 40 + grain, 30 + (y % 17)};
      const int b[3] = {40 + y / 20, 110 + grain / 4, 230 - x / 10};
      int c[3];
      for (int i = 0; i < 3; ++i)
        c[i] = static_cast<int>(std::lround(a * f[i] + (1 - a) * b[i]));
      const ColorValue colour = Rgb(c[0], c[1], c[2]);
      const int speck = static_cast<int>(noise >> 16) % 4001;
      if (speck == 0) continue;  // white in both
      const bool object = speck == 1 ? false : speck == 2 ? true : a >= 0.5;
      (object ? scene.object : scene.backdrop).SetPixel(x, y, colour);
    }
  }
  return scene;
}

// The same pictures with `rows` rows of white below them.
Scene Taller(const Scene& scene, int rows) {
  const int width = scene.object.Width(), height = scene.object.Height();
  Scene taller{Picture(width, height + rows), Picture(width, height + rows)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      taller.object.SetPixel(x, y, scene.object.Pixel(x, y));
      taller.backdrop.SetPixel(x, y, scene.backdrop.Pixel(x, y));
    }
  }
  return taller;
}

std::vector<std::pair<std::string, cutout_kernels::EstimateRowFn>> Kernels() {
  std::vector<std::pair<std::string, cutout_kernels::EstimateRowFn>> kernels{
      {"SSE2", cutout_kernels::EstimateRowSse2}};
  if (__builtin_cpu_supports("avx2")) kernels.emplace_back("AVX2", cutout_kernels::EstimateRowAvx2);
  if (cutout_kernels::HasAvx512())
    kernels.emplace_back("AVX-512", cutout_kernels::EstimateRowAvx512);
  return kernels;
}

// Expects every kernel to give the first one's band pixels for the scene at each edge width,
// and returns how many band pixels there were in all.
std::size_t ExpectEveryKernelAgrees(const Scene& scene, const std::string& scene_name) {
  std::size_t band_pixels = 0;
  for (const int width : {1, 3, 16}) {
    const std::vector<Placed> expected =
        Flattened(EstimateSoftEdge(scene.object, scene.backdrop, width, Kernels()[0].second));
    band_pixels += expected.size();
    for (const auto& [name, kernel] : Kernels()) {
      SCOPED_TRACE(name + scene_name + " at width " + std::to_string(width));
      EXPECT_TRUE(Flattened(EstimateSoftEdge(scene.object, scene.backdrop, width, kernel)) ==
                  expected);
    }
  }
  return band_pixels;
}

TEST(EdgeEstimateTest, EveryKernelGivesTheSameBytes) {
  ExpectEveryKernelAgrees(MakeScene(1093, 1001), "");
}

// Pictures narrower than a kernel's vector, or a few pixels wider, whose every load lies partly
// beyond a row's ends, as the pixels at the sides of any picture do.
TEST(EdgeEstimateTest, EveryKernelGivesTheSameBytesOnPicturesAboutAVectorWide) {
  std::size_t band_pixels = 0;
  for (const int picture_width : {1, 2, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17, 23}) {
    band_pixels += ExpectEveryKernelAgrees(
        MakeScene(picture_width, 300), " on a picture " + std::to_string(picture_width) + " wide");
  }
  EXPECT_GT(band_pixels, 1000u);
}

TEST(EdgeEstimateTest, ItsPixelsAreTheBandsInRowOrderAndMostTurnSoft) {
  const Scene scene = MakeScene(1093, 1001);
  for (const int width : {1, 3, 16}) {
    SCOPED_TRACE(width);
    const std::vector<Placed> placed =
        Flattened(EstimateSoftEdge(scene.object, scene.backdrop, width));
    const EdgeBand band = FindEdgeBand(scene.object, scene.backdrop, width);
    std::vector<std::pair<std::int32_t, std::int32_t>> expected, found;
    for (int y = 0; y < band.height; ++y) {
      for (int x = 0; x < band.width; ++x) {
        if (band.HeldBy(x, y) != kNeither && band.InBand(x, y)) expected.emplace_back(y, x);
      }
    }
    int partial = 0;
    for (const Placed& pixel : placed) {
      found.emplace_back(pixel.y, pixel.x);
      const std::uint32_t alpha = pixel.rgba >> 24;
      partial += alpha > 0 && alpha < 255 ? 1 : 0;
    }
    EXPECT_TRUE(found == expected);
    EXPECT_GT(partial, static_cast<int>(placed.size()) / 10);
  }
}

// The rows are shared by two workers, each starting on a half: where the halves meet, and so
// where each worker's rows end, changes no byte.
TEST(EdgeEstimateTest, WhereTheStripesMeetChangesNothing) {
  const Scene scene = MakeScene(1093, 1001);
  for (const int width : {3, 16}) {
    const std::vector<Placed> expected =
        Flattened(EstimateSoftEdge(scene.object, scene.backdrop, width));
    for (const int rows : {64, 301}) {
      SCOPED_TRACE(std::to_string(rows) + " rows more at width " + std::to_string(width));
      const Scene taller = Taller(scene, rows);
      EXPECT_TRUE(Flattened(EstimateSoftEdge(taller.object, taller.backdrop, width)) == expected);
    }
  }
}

}  // namespace
}  // namespace zorven
