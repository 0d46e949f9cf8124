// The edge-quality scenes: five shapes, each over its own backdrop with its own texture.

#include "quality_scenes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <numbers>

#include "engine/codecs/jpeg_codec.h"

namespace zorven {
namespace {

constexpr int kSide = 256;
constexpr int kSamples = 8;

// Whether the point (in pixels, fractional) lies inside the shape.
using Shape = std::function<bool(double x, double y)>;

std::vector<double> Coverage(const Shape& inside) {
  std::vector<double> alpha(kSide * kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      int count = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          count += inside(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples) ? 1 : 0;
        }
      }
      alpha[static_cast<std::size_t>(y * kSide + x)] = count / double(kSamples * kSamples);
    }
  }
  return alpha;
}

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

// A blob with a wavy outline: smooth curves of changing bend.
bool Blob(double x, double y) {
  const double dx = x - 128.3, dy = y - 127.6;
  const double angle = std::atan2(dy, dx);
  const double radius = 80 + 14 * std::sin(3 * angle) + 7 * std::cos(5 * angle + 0.7);
  return dx * dx + dy * dy < radius * radius;
}

// A five-pointed star: sharp corners, straight edges at many slopes.
bool Star(double x, double y) {
  static const auto kCorners = [] {
    std::array<std::array<double, 2>, 10> corners{};
    for (int i = 0; i < 10; ++i) {
      const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
      const double radius = i % 2 == 0 ? 100 : 42;
      corners[static_cast<std::size_t>(i)] = {127.7 + radius * std::cos(angle),
                                              130.2 + radius * std::sin(angle)};
    }
    return corners;
  }();
  bool inside = false;
  for (std::size_t i = 0, j = kCorners.size() - 1; i < kCorners.size(); j = i++) {
    const auto [xi, yi] = kCorners[i];
    const auto [xj, yj] = kCorners[j];
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

// Glyph-like strokes: letters of strokes 5 to 7 pixels wide, with closed counters.
bool Glyphs(double x, double y) {
  struct Stroke {
    double ax, ay, bx, by, half_width;
  };
  static const Stroke kStrokes[] = {// A
                                    {30, 200, 65, 50, 3.2},
                                    {65, 50, 100, 200, 3.2},
                                    {45, 140, 86, 140, 2.8},
                                    // Z
                                    {125, 55, 190, 55, 3.0},
                                    {190, 55, 122, 198, 3.4},
                                    {122, 198, 196, 198, 3.0},
                                    // a slanted bar
                                    {212, 60, 232, 196, 2.6}};
  for (const Stroke& s : kStrokes) {
    if (SegmentDistance(x, y, s.ax, s.ay, s.bx, s.by) < s.half_width) return true;
  }
  // O, with its counter
  const double r = std::hypot(x - 60, y - 228);
  return r > 14 && r < 20;
}

// A body with strands thinner than a pixel: hairs 0.3 to 0.9 pixels wide curling away from it.
bool Strands(double x, double y) {
  const double dx = x - 128.4, dy = y - 150.1;
  if (dx * dx / (70 * 70) + dy * dy / (45 * 45) < 1) return true;
  for (int i = 0; i < 14; ++i) {
    const double base = std::numbers::pi * (1.05 + 0.9 * i / 13.0);
    const double width = 0.3 + 0.6 * ((i * 7) % 13) / 12.0;
    // The strand as a short polyline bending as it goes out.
    double px = 128.4 + 60 * std::cos(base), py = 150.1 + 38 * std::sin(base);
    double angle = base;
    for (int step = 0; step < 8; ++step) {
      const double nx = px + 9 * std::cos(angle), ny = py + 9 * std::sin(angle);
      if (SegmentDistance(x, y, px, py, nx, ny) < width / 2) return true;
      px = nx;
      py = ny;
      angle += 0.08 * ((i % 3) - 1);
    }
  }
  return false;
}

// A defocused disc: its rim is a ramp 6 pixels wide.
double DefocusedRim(double x, double y) {
  const double r = std::hypot(x - 127.2, y - 128.9);
  return std::clamp((92 - r) / 6 + 0.5, 0.0, 1.0);
}

std::vector<double> RampCoverage() {
  std::vector<double> alpha(kSide * kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      double sum = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx)
          sum += DefocusedRim(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples);
      }
      alpha[static_cast<std::size_t>(y * kSide + x)] = sum / (kSamples * kSamples);
    }
  }
  return alpha;
}

// A small deterministic noise in -amplitude..amplitude.
int Noise(int x, int y, int channel, int amplitude) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^
                    static_cast<std::uint32_t>(y) * 19349663u ^
                    static_cast<std::uint32_t>(channel + 1) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<int>(h % static_cast<std::uint32_t>(2 * amplitude + 1)) - amplitude;
}

ColorValue Clamped(double r, double g, double b) {
  const auto c = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); };
  return Rgb(c(r), c(g), c(b));
}

// Studio paper: warm grey, lighter at the top, a vignette at the sides.
Picture StudioPaper() {
  Picture p(kSide, kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const double light = 1.0 - 0.12 * y / kSide - 0.08 * std::pow((x - 128.0) / 128, 2);
      p.SetPixel(x, y,
                 Clamped(205 * light + Noise(x, y, 0, 2), 198 * light + Noise(x, y, 1, 2),
                         186 * light + Noise(x, y, 2, 2)));
    }
  }
  return p;
}

// Sky: deep blue at the top to pale near the horizon, with a faint haze.
Picture Sky() {
  Picture p(kSide, kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const double t = double(y) / kSide;
      const double haze = 8 * std::sin(x / 40.0 + y / 70.0);
      p.SetPixel(
          x, y,
          Clamped(90 + 50 * t + haze + Noise(x, y, 0, 2), 130 + 45 * t + haze + Noise(x, y, 1, 2),
                  215 + 25 * t + Noise(x, y, 2, 2)));
    }
  }
  return p;
}

// Green screen: lit unevenly, brighter at the middle, a fold of shade across.
Picture GreenScreen() {
  Picture p(kSide, kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const double light = 0.8 + 0.2 * std::cos((x - 128.0) / 160) * std::cos((y - 110.0) / 150) -
                           0.06 * std::exp(-std::pow((x + 0.4 * y - 170) / 25, 2));
      p.SetPixel(x, y,
                 Clamped(40 * light + Noise(x, y, 0, 2), 170 * light + Noise(x, y, 1, 2),
                         60 * light + Noise(x, y, 2, 2)));
    }
  }
  return p;
}

Picture ReadJpeg(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  return DecodeJpeg(bytes);
}

// The texture mirrored to the scene's size, from a point of it onwards.
Picture Texture(const Picture& photo, int left, int top) {
  Picture p(kSide, kSide);
  const auto mirror = [](int v, int n) {
    const int period = 2 * n;
    v %= period;
    return v < n ? v : period - 1 - v;
  };
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x)
      p.SetPixel(x, y,
                 photo.Pixel(mirror(x + left, photo.Width()), mirror(y + top, photo.Height())));
  }
  return p;
}

// I = a * F + (1 - a) * B, rounded; never pure white, which the program takes for empty.
Picture Composite(const std::vector<double>& alpha, const Picture& f, const Picture& b) {
  Picture p(kSide, kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const double a = alpha[static_cast<std::size_t>(y * kSide + x)];
      const ColorValue fc = f.Pixel(x, y), bc = b.Pixel(x, y);
      p.SetPixel(x, y,
                 Clamped(a * Red(fc) + (1 - a) * Red(bc), a * Green(fc) + (1 - a) * Green(bc),
                         a * Blue(fc) + (1 - a) * Blue(bc)));
    }
  }
  return p;
}

void AvoidWhite(Picture& p) {
  for (int y = 0; y < p.Height(); ++y) {
    for (int x = 0; x < p.Width(); ++x) {
      if (p.Pixel(x, y) == EmptyColor) p.SetPixel(x, y, Rgb(254, 255, 255));
    }
  }
}

}  // namespace

std::vector<QualityScene> MakeQualityScenes(const std::string& data_dir) {
  // libjpeg-turbo's test photo (227 x 149), from two places: its lit and its shaded parts.
  const Picture photo = ReadJpeg(data_dir + "/jpeg/testorig.jpg");
  const Picture lit = Texture(photo, 0, 0), shaded = Texture(photo, 120, 60);
  const Picture paper = StudioPaper(), sky = Sky(), green = GreenScreen();
  // A user double-clicks the backdrop at each corner, so that its unevenness needs less depth.
  const std::vector<Point> kCorners = {
      {0, 0}, {kSide - 1, 0}, {0, kSide - 1}, {kSide - 1, kSide - 1}};
  struct Recipe {
    const char* name;
    std::vector<double> alpha;
    const Picture& object;
    const Picture& backdrop;
    std::vector<Point> picks;
  };
  const Recipe recipes[] = {
      {"curves/paper", Coverage(Blob), lit, paper, kCorners},
      {"corners/sky", Coverage(Star), shaded, sky, kCorners},
      // The counters of A and O are backdrop too: a user picks each.
      {"glyphs/green", Coverage(Glyphs), lit, green, {{0, 0}, {255, 255}, {66, 115}, {60, 228}}},
      {"strands/sky", Coverage(Strands), shaded, sky, kCorners},
      {"defocus/paper", RampCoverage(), lit, paper, kCorners},
  };
  std::vector<QualityScene> scenes;
  for (const Recipe& recipe : recipes) {
    for (const bool jpeg : {false, true}) {
      QualityScene scene;
      scene.name = std::string(recipe.name) + (jpeg ? "/jpeg90" : "/lossless");
      scene.alpha = recipe.alpha;
      scene.object = recipe.object;
      scene.backdrop = recipe.backdrop;
      scene.composite = Composite(recipe.alpha, recipe.object, recipe.backdrop);
      if (jpeg) scene.composite = DecodeJpeg(EncodeJpeg(scene.composite, 90));
      AvoidWhite(scene.composite);
      scene.picks = recipe.picks;
      scenes.push_back(std::move(scene));
    }
  }
  return scenes;
}

}  // namespace zorven
