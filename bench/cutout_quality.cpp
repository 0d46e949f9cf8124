// build/zorven-cutout-quality: how well the soft cut-out recovers a known alpha and the object's
// colour. Each scene is cut out as the program would: a fill of its backdrop from a user's picks at
// the least depth that takes it, then the hard cut-out (alpha 0 or 1), the soft one, and OpenCV's
// information-flow matting given the trimap the hard cut-out implies (W pixels each side of its
// edge unknown). Prints alpha SAD and the edge colour error per scene and the goals' ratios as
// geometric means.

#include <opencv2/core.hpp>
// alphamat.hpp uses core.hpp's macros without including it.
#include <opencv2/alphamat.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/cutout/soft_cutout.h"
#include "engine/seed_fill.h"
#include "quality_scenes.h"

namespace zorven {
namespace {

constexpr int kEdgeWidth = kDefaultEdgeWidth;
constexpr double kMidGrey = 128;

struct Cut {
  Picture object;
  Picture backdrop;
  int depth = 0;
};

// The least depth (in steps of 4) at which fills from the picks take 99% of the true backdrop.
Cut CutOut(const QualityScene& scene) {
  const int width = scene.composite.Width(), height = scene.composite.Height();
  std::int64_t backdrop_pixels = 0;
  for (const double a : scene.alpha)
    backdrop_pixels += a == 0 ? 1 : 0;
  Cut cut;
  for (int depth = 8; depth <= 256; depth += 4) {
    cut = {scene.composite, Picture(width, height), depth};
    SeedFill fill;
    for (const Point pick : scene.picks) {
      if (cut.object.Pixel(pick.X, pick.Y) != EmptyColor)
        fill.RunSeedFill(cut.object, cut.backdrop, pick, depth);
    }
    std::int64_t taken = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x)
        taken += scene.Alpha(x, y) == 0 && cut.backdrop.Pixel(x, y) != EmptyColor ? 1 : 0;
    }
    if (taken >= backdrop_pixels * 99 / 100) break;
  }
  return cut;
}

// An estimate: alpha and object colour of every pixel.
struct Matte {
  std::vector<double> alpha;
  std::vector<ColorValue> colour;
};

Matte Hard(const Cut& cut) {
  Matte m;
  for (int y = 0; y < cut.object.Height(); ++y) {
    for (int x = 0; x < cut.object.Width(); ++x) {
      const ColorValue c = cut.object.Pixel(x, y);
      m.alpha.push_back(c == EmptyColor ? 0 : 1);
      m.colour.push_back(c);
    }
  }
  return m;
}

Matte Soft(const Cut& cut) {
  const SoftCutout cutout(cut.object, cut.backdrop, kEdgeWidth);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(cutout.Width()) * 4);
  Matte m;
  for (int y = 0; y < cutout.Height(); ++y) {
    cutout.RgbaRow(y, row.data());
    for (int x = 0; x < cutout.Width(); ++x) {
      const std::uint8_t* p = row.data() + 4 * x;
      m.alpha.push_back(p[3] / 255.0);
      m.colour.push_back(Rgb(p[0], p[1], p[2]));
    }
  }
  return m;
}

// The trimap the hard cut-out implies: unknown within kEdgeWidth pixels on each side of its edge
// (every pixel within kEdgeWidth - 1 of one with a pixel of the other alpha among its eight
// neighbours), elsewhere the hard cut-out's own alpha.
cv::Mat HardTrimap(const Matte& hard, int width, int height) {
  const auto alpha = [&](int x, int y) {
    return hard.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
  };
  cv::Mat trimap(height, width, CV_8UC1);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      trimap.at<std::uint8_t>(y, x) = alpha(x, y) == 0 ? 0 : 255;
  }
  const int reach = kEdgeWidth - 1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bool edge = false;
      for (int ny = std::max(0, y - 1); ny <= std::min(height - 1, y + 1); ++ny) {
        for (int nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx)
          edge = edge || alpha(nx, ny) != alpha(x, y);
      }
      if (!edge) continue;
      for (int ty = std::max(0, y - reach); ty <= std::min(height - 1, y + reach); ++ty) {
        for (int tx = std::max(0, x - reach); tx <= std::min(width - 1, x + reach); ++tx)
          trimap.at<std::uint8_t>(ty, tx) = 128;
      }
    }
  }
  return trimap;
}

// Information-flow matting over the hard cut-out's trimap; it gives alpha only.
std::vector<double> InfoFlow(const QualityScene& scene, const Matte& hard) {
  const int width = scene.composite.Width(), height = scene.composite.Height();
  cv::Mat image(height, width, CV_8UC3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const ColorValue c = scene.composite.Pixel(x, y);
      image.at<cv::Vec3b>(y, x) =
          cv::Vec3b(static_cast<std::uint8_t>(Blue(c)), static_cast<std::uint8_t>(Green(c)),
                    static_cast<std::uint8_t>(Red(c)));
    }
  }
  cv::Mat result;
  cv::alphamat::infoFlow(image, HardTrimap(hard, width, height), result);
  cv::Mat alpha;
  result.convertTo(alpha, CV_64F, result.depth() == CV_8U ? 1 / 255.0 : 1.0);
  return {alpha.begin<double>(), alpha.end<double>()};
}

double Sad(const QualityScene& scene, const std::vector<double>& alpha) {
  double sum = 0;
  for (std::size_t i = 0; i < alpha.size(); ++i)
    sum += std::abs(std::clamp(alpha[i], 0.0, 1.0) - scene.alpha[i]);
  return sum / 1000;
}

bool Partial(double a) {
  return a > 0.5 / 255 && a < 1 - 0.5 / 255;
}

// The mean RGB difference, over the pixels where either alpha is partial, between the estimate
// over mid grey and the truth over mid grey.
double ColourError(const QualityScene& scene, const Matte& m) {
  double sum = 0;
  std::int64_t count = 0;
  const int width = scene.composite.Width();
  for (std::size_t i = 0; i < m.alpha.size(); ++i) {
    const double truth = scene.alpha[i], a = m.alpha[i];
    if (!Partial(truth) && !Partial(a)) continue;
    const int x = static_cast<int>(i % static_cast<std::size_t>(width));
    const int y = static_cast<int>(i / static_cast<std::size_t>(width));
    const ColorValue f = scene.object.Pixel(x, y), c = m.colour[i];
    const auto over = [](double alpha, int channel) {
      return alpha * channel + (1 - alpha) * kMidGrey;
    };
    sum += (std::abs(over(a, Red(c)) - over(truth, Red(f))) +
            std::abs(over(a, Green(c)) - over(truth, Green(f))) +
            std::abs(over(a, Blue(c)) - over(truth, Blue(f)))) /
           3;
    ++count;
  }
  return count == 0 ? 0 : sum / static_cast<double>(count);
}

void PrintGoal(const char* what, double value, double bar, double stretch) {
  std::printf("%-40s %7.3f %6.2f %8.2f  %s\n", what, value, bar, stretch,
              value <= stretch ? "stretch met" : (value <= bar ? "met" : "NOT MET"));
}

int Run() {
  const std::vector<QualityScene> scenes = MakeQualityScenes(ZORVEN_TEST_DATA_DIR);
  std::printf(
      "Soft cut-out edge quality, edge width %d (SAD: sum |a - a_true| / 1000; colour:\n"
      "mean RGB difference over mid grey where either alpha is partial)\n\n",
      kEdgeWidth);
  std::printf("%-26s %5s %9s %9s %9s %9s %9s\n", "scene", "depth", "SAD hard", "SAD soft",
              "SAD flow", "col hard", "col soft");
  double log_sad = 0, log_colour = 0;
  for (const QualityScene& scene : scenes) {
    const Cut cut = CutOut(scene);
    const Matte hard = Hard(cut), soft = Soft(cut);
    const double sad_hard = Sad(scene, hard.alpha), sad_soft = Sad(scene, soft.alpha);
    const double sad_flow = Sad(scene, InfoFlow(scene, hard));
    const double colour_hard = ColourError(scene, hard), colour_soft = ColourError(scene, soft);
    std::printf("%-26s %5d %9.3f %9.3f %9.3f %9.2f %9.2f\n", scene.name.c_str(), cut.depth,
                sad_hard, sad_soft, sad_flow, colour_hard, colour_soft);
    log_sad += std::log(sad_soft / sad_flow);
    log_colour += std::log(colour_soft / colour_hard);
  }
  const auto n = static_cast<double>(scenes.size());
  std::printf("\nGoals (geometric means of the ratios over the scenes; lower is better)\n");
  std::printf("%-40s %7s %6s %8s  %s\n", "goal", "value", "bar", "stretch", "verdict");
  PrintGoal("alpha SAD, soft / information flow", std::exp(log_sad / n), 1.0, 0.7);
  PrintGoal("edge colour error, soft / hard", std::exp(log_colour / n), 0.5, 0.2);
  return 0;
}

}  // namespace
}  // namespace zorven

int main() {
  return zorven::Run();
}
