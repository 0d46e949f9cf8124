/*
 * Computes the start picture from formulas alone, so each call gives the same pixels. Apple, grass
 * and sky are chosen per pixel in that order, each a gradient with grain; the leaf is then laid
 * over them, and its midrib and the stem are drawn last.
 */
#include "resources/start_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/canvas.h"

namespace zorven {
namespace {

constexpr int kWidth = 353;
constexpr int kHeight = 300;

// A little texture, the same every time: -3 to 3 from the pixel's position.
int Grain(int x, int y) {
  // Made unsigned because these products overflow, and unsigned arithmetic wraps where signed
  // would be undefined.
  std::uint32_t h =
      static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<int>(h % 7) - 3;
}

ColorValue Textured(double r, double g, double b, int x, int y) {
  const int grain = Grain(x, y);
  // The limit of 254 keeps every textured pixel from being white. One grain serves all three
  // channels, so it shifts brightness more than hue.
  auto channel = [grain](double v) { return std::clamp(static_cast<int>(v) + grain, 0, 254); };
  return Rgb(channel(r), channel(g), channel(b));
}

double Mix(double a, double b, double t) {
  return a + (b - a) * t;
}

// Turns the offset from the centre onto the ellipse's own axes and divides by the radii, so the
// edge lies at 1 and belongs to it. With y growing downwards, a negative angle lifts the right
// end.
bool InEllipse(double x, double y, double cx, double cy, double rx, double ry, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double u = ((x - cx) * c + (y - cy) * s) / rx;
  const double v = (-(x - cx) * s + (y - cy) * c) / ry;
  return u * u + v * v <= 1.0;
}

int GrassTop(int x) {
  return 228 + static_cast<int>(std::lround(5.0 * std::sin(x / 23.0)));
}

bool InApple(int x, int y) {
  auto in_circle = [x, y](double cx, double cy, double r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
  };
  return in_circle(151, 165, 68) || in_circle(201, 165, 68);
}

}  // namespace

Picture MakeStartPicture() {
  Picture picture(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      ColorValue c;
      if (InApple(x, y)) {
        // Lit from the upper left.
        const double t = std::min(std::hypot(x - 145.0, y - 125.0) / 115.0, 1.0);
        c = Textured(Mix(222, 176, t), Mix(46, 20, t), Mix(48, 32, t), x, y);
        if (InEllipse(x, y, 132, 122, 9, 15, 0.5)) c = Textured(246, 168, 160, x, y);
      } else if (y >= GrassTop(x)) {
        // The grass starts no higher than row 223, so t stays above 0.
        const double t = static_cast<double>(y - 222) / (kHeight - 222);
        c = Textured(Mix(96, 64, t), Mix(168, 132, t), Mix(72, 52, t), x, y);
      } else {
        const double t = static_cast<double>(y) / kHeight;
        c = Textured(Mix(118, 164, t), Mix(168, 204, t), Mix(226, 240, t), x, y);
      }
      picture.SetPixel(x, y, c);
    }
  }
  // Leaf with its midrib, and the stem.
  for (int y = 50; y < 110; ++y) {
    for (int x = 180; x < 250; ++x) {
      if (InEllipse(x, y, 212, 82, 30, 12, -0.45)) {
        const double t = std::clamp((y - 66) / 30.0, 0.0, 1.0);
        picture.SetPixel(x, y, Textured(Mix(92, 52, t), Mix(176, 128, t), Mix(70, 44, t), x, y));
      }
    }
  }
  Canvas canvas(picture);
  canvas.pen = Pen{Rgb(44, 104, 40), 2, PenMode::Copy};
  canvas.Line({188, 93}, {236, 71});
  canvas.pen = Pen{Rgb(112, 72, 38), 6, PenMode::Copy};
  canvas.Line({176, 104}, {185, 66});
  return picture;
}

}  // namespace zorven
