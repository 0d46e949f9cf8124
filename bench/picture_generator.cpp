/*
 * Paints four synthetic benchmark pictures of a requested size: an outdoor photo, a page of
 * glyphs, a comb of one-pixel columns and a dark square on noisy red. The first two work in
 * layers, background first and details over it, so their order of painting matters. Their
 * randomness comes from Hash, called with an index and a stream number: the index tells items
 * apart, the stream tells the properties of one item apart. Colours stay in doubles until Put adds
 * noise and rounds them. The other two write their pixels directly, without those helpers.
 */
#include "picture_generator.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zorven {
namespace {

// A hash of a position and a stream number: the source of every "random" value, so that a pixel's
// value does not depend on the order in which pixels are made.
std::uint64_t Hash(std::uint64_t a, std::uint64_t b = 0) {
  // The added constant keeps a = b = 0 from giving 0, which the shifts and multiplications below
  // would leave at 0.
  std::uint64_t z = a * 0x9E3779B97F4A7C15ull + b * 0xC2B2AE3D27D4EB4Full + 0x165667B19E3779F9ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Uniform in [0, 1).
double Unit(std::uint64_t a, std::uint64_t b) {
  // Dropping 11 bits leaves 53, as many as a double holds exactly, so the largest result is 1 -
  // 2^-53 and never rounds up to 1. Callers rely on it: 8 * Unit truncates to 0..7.
  return static_cast<double>(Hash(a, b) >> 11) * 0x1.0p-53;
}

// Takes the byte of h at `shift` and folds it into -amplitude..amplitude: byte 200 with amplitude
// 4 gives 200 % 9 - 4 = -2. One hash thus serves three channels, at shifts 0, 8 and 16.
int Noise(std::uint64_t h, int shift, int amplitude) {
  return static_cast<int>((h >> shift) & 0xFF) % (2 * amplitude + 1) - amplitude;
}

// Stops at 254, not 255, so no pixel made through Put can be pure white, the colour the program
// takes for empty.
int Clamp(double v) {
  return std::clamp(static_cast<int>(std::lround(v)), 0, 254);
}

struct Colour {
  double r, g, b;
};

Colour Mix(Colour a, Colour b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void Put(Picture& p, std::int32_t x, std::int32_t y, Colour c, std::uint64_t noise, int amplitude) {
  p.SetPixel(x, y,
             Rgb(Clamp(c.r + Noise(noise, 0, amplitude)), Clamp(c.g + Noise(noise, 8, amplitude)),
                 Clamp(c.b + Noise(noise, 16, amplitude))));
}

struct Cloud {
  double cx, cy, rx, ry, strength;
};

}  // namespace

// Laid out for 6000 x 4000 and scaled by sx and sy; noise, leaf patches and birds keep their size
// in pixels.
Picture MakePhoto(std::int32_t width, std::int32_t height) {
  Picture p(width, height);
  const double sx = width / 6000.0, sy = height / 4000.0;
  const double horizon = 2650 * sy;

  // Tree tops: triangles standing on the horizon.
  std::vector<double> tree_top(static_cast<std::size_t>(width), horizon);
  for (int t = 0; t < static_cast<int>(260 * sx); ++t) {
    const double cx = Unit(t, 1) * width;
    const double half = (20 + 45 * Unit(t, 2)) * sx;
    const double h = (90 + 230 * Unit(t, 3)) * sy;
    for (std::int32_t x = std::max(0, static_cast<int>(cx - half));
         x < std::min(width, static_cast<int>(cx + half) + 1); ++x) {
      // The top is h above the horizon at cx and meets it at cx ± half. The smallest y wins where
      // trees overlap, and the jitter hangs on x alone, so overlapping trees share it.
      const double top = horizon - h * (1 - std::abs(x - cx) / half);
      tree_top[x] = std::min(tree_top[x], top + Noise(Hash(x, 4), 0, 6));
    }
  }

  // Soft clouds, kept away from the pick point (3000, 1250).
  std::vector<Cloud> clouds;
  // Counts candidates, not clouds: a rejected one just moves on to the next c until 14 are
  // accepted.
  for (int c = 0; clouds.size() < 14; ++c) {
    const Cloud cloud{Unit(c, 10) * width, (150 + 1900 * Unit(c, 11)) * sy,
                      (180 + 420 * Unit(c, 12)) * sx, (60 + 140 * Unit(c, 13)) * sy,
                      0.7 + 0.3 * Unit(c, 14)};
    // Distance is measured in the cloud's own radii. A cloud is painted out to 1 radius and must
    // be over 2 away: with rx = 400, a cloud level with the pick point lies more than 800 pixels
    // aside.
    const double dx = (3000 * sx - cloud.cx) / cloud.rx, dy = (1250 * sy - cloud.cy) / cloud.ry;
    if (dx * dx + dy * dy > 4) clouds.push_back(cloud);
  }

  const Colour sky_top{88, 138, 214}, sky_low{160, 198, 242}, cloud_white{236, 238, 246};
  const double building_l = 4300 * sx, building_r = 4900 * sx, building_t = 1800 * sy;
  for (std::int32_t y = 0; y < height; ++y) {
    const double t = std::min(1.0, y / horizon);
    const Colour sky = Mix(sky_top, sky_low, t);
    for (std::int32_t x = 0; x < width; ++x) {
      // Widened before multiplying, so that the row-by-row index can't overflow 32 bits.
      const std::uint64_t h = Hash(static_cast<std::uint64_t>(y) * width + x, 99);
      // Tested before the building, so trees hide its foot.
      if (y >= tree_top[x]) {
        // Dark foliage and ground.
        const double shade = 0.5 + 0.5 * Unit(x / 7 + y / 5 * 977, 5);
        // Blocks of 7 x 5 pixels share a shade; the factor 977 keeps block rows from repeating
        // each other's values up to a width of 6839.
        Put(p, x, y, {25 + 40 * shade, 55 + 60 * shade, 20 + 30 * shade}, h, 12);
      } else if (x >= building_l && x < building_r && y >= building_t) {
        // Dividing by the scale returns to layout units: each 60 x 80 cell has wall at 0..20
        // across and 0..30 down, and window in the rest.
        const bool window = static_cast<int>((x - building_l) / sx) % 60 > 20 &&
                            static_cast<int>((y - building_t) / sy) % 80 > 30;
        Put(p, x, y, window ? Colour{60, 72, 92} : Colour{112, 110, 118}, h, 4);
      } else {
        double density = 0;
        for (const Cloud& c : clouds) {
          const double dx = (x - c.cx) / c.rx, dy = (y - c.cy) / c.ry;
          const double d2 = dx * dx + dy * dy;
          // Fades smoothly to 0 at the rim. The maximum, not the sum, keeps overlapping clouds
          // from building up.
          if (d2 < 1) density = std::max(density, c.strength * (1 - d2) * (1 - d2) * 1.6);
        }
        Put(p, x, y, Mix(sky, cloud_white, std::min(density, 0.95)), h, 5);
      }
    }
  }

  // Birds: small dark "v" shapes in the sky.
  for (int b = 0; b < 320; ++b) {
    const auto bx = static_cast<std::int32_t>((200 + 5600 * Unit(b, 20)) * sx);
    const auto by = static_cast<std::int32_t>((200 + 2000 * Unit(b, 21)) * sy);
    const int span = 3 + static_cast<int>(5 * Unit(b, 22));
    // Wings reach at most 7 pixels from the centre, so a margin of 20 keeps birds off the pick
    // point.
    if (std::abs(bx - 3000 * sx) < 20 && std::abs(by - 1250 * sy) < 20) continue;
    for (int i = -span; i <= span; ++i) {
      const std::int32_t y = by - std::abs(i) / 2;
      for (int thick = 0; thick < 2; ++thick) {
        Put(p, bx + i, y + thick, {34, 32, 40}, Hash(b, i + 100), 6);
      }
    }
  }
  return p;
}

Picture MakeScan(std::int32_t width, std::int32_t height) {
  Picture p(width, height);
  const Colour paper{241, 238, 228};
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      // In a corner dx and dy are both about 0.5, so shade is about 15: red falls from 241 to 226,
      // and blue by 18, which yellows the paper.
      const double dx = (x - width / 2.0) / width, dy = (y - height / 2.0) / height;
      const double shade = 30 * (dx * dx + dy * dy);  // darker towards the corners
      Put(p, x, y, {paper.r - shade, paper.g - shade, paper.b - shade * 1.2},
          Hash(static_cast<std::uint64_t>(y) * width + x, 7), 4);
    }
  }

  // Lines of words of glyphs; each glyph a few strokes of a 3-pixel pen.
  const Colour ink{36, 36, 46};
  const auto stroke = [&](double x0, double y0, double x1, double y1, std::uint64_t seed) {
    // At least 1, so the division below is valid even for a stroke of no length, and more than the
    // longer side, so no step skips a pixel.
    const int steps = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
    for (int s = 0; s <= steps; ++s) {
      const double f = static_cast<double>(s) / steps;
      const auto cx = static_cast<std::int32_t>(x0 + (x1 - x0) * f);
      const auto cy = static_cast<std::int32_t>(y0 + (y1 - y0) * f);
      for (int oy = -1; oy <= 1; ++oy) {
        for (int ox = -1; ox <= 1; ++ox)
          Put(p, cx + ox, cy + oy, ink, Hash(seed, s * 9 + oy * 3 + ox), 8);
      }
    }
  };
  const int margin = 200, line_height = 46, glyph_height = 24;
  // Runs on through the whole page, so each glyph draws its own width and form.
  std::uint64_t glyph_id = 0;
  for (int top = margin; top + glyph_height < height - margin; top += line_height) {
    if (Unit(top, 30) < 0.08) continue;  // a paragraph break
    int x = margin + (Unit(top, 31) < 0.2 ? 60 : 0);
    const int line_end =
        width - margin - static_cast<int>(400 * Unit(top, 32) * (Unit(top, 33) < 0.15));
    while (x < line_end - 30) {
      const int word = 2 + static_cast<int>(8 * Unit(glyph_id, 34));
      // A glyph is at most 19 wide, so one begun before line_end - 30 ends before line_end.
      for (int g = 0; g < word && x < line_end - 30; ++g, ++glyph_id) {
        const int w = 10 + static_cast<int>(10 * Unit(glyph_id, 35));
        const double l = x, r = x + w, t = top, b = top + glyph_height,
                     m = top + glyph_height / 2.0;
        switch (Hash(glyph_id, 36) % 6) {
          case 0:  // a ring, which closes a bit of paper in
            for (int a = 0; a < 24; ++a) {
              const double a0 = a * M_PI / 12, a1 = (a + 1) * M_PI / 12;
              stroke((l + r) / 2 + w / 2.0 * std::cos(a0), m + 8 * std::sin(a0),
                     (l + r) / 2 + w / 2.0 * std::cos(a1), m + 8 * std::sin(a1), glyph_id * 31 + a);
            }
            break;
          case 1:
            stroke(l, t, l, b, glyph_id);
            stroke(l, m, r, m, glyph_id + 1);
            break;
          case 2:
            stroke(l, b, (l + r) / 2, t, glyph_id);
            stroke((l + r) / 2, t, r, b, glyph_id + 1);
            break;
          case 3:
            stroke(l, t, r, t, glyph_id);
            stroke((l + r) / 2, t, (l + r) / 2, b, glyph_id + 1);
            break;
          case 4:
            stroke(l, m, r, m, glyph_id);
            stroke(r, m, r, b, glyph_id + 1);
            stroke(l, b, r, b, glyph_id + 2);
            break;
          default:
            stroke(l, t + 6, l, b, glyph_id);
            break;
        }
        x += w + 5;
      }
      x += 18;
    }
  }
  return p;
}

Picture MakeComb(std::int32_t width, std::int32_t height) {
  Picture p(width, height);
  const ColorValue tooth = Rgb(90, 140, 190), gap = Rgb(40, 40, 40);
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      // The last row joins the teeth: a fill from one tooth reaches the next only by running down
      // to it and up again.
      p.SetPixel(x, y, (x % 2 == 0 || y == height - 1) ? tooth : gap);
    }
  }
  return p;
}

Picture MakeFarColours(std::int32_t width, std::int32_t height) {
  Picture p(width, height);
  std::uint32_t noise = 12345;
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      // Each value follows from the last, so here the order of the loops is part of the picture.
      noise = noise * 1103515245u + 12345u;
      // The high bits are used because the low bits of such a generator repeat after short
      // periods.
      const int n = static_cast<int>((noise >> 16) % 48);
      p.SetPixel(x, y, Rgb(255, n, 40 + n));
    }
  }
  // Needs a width and height of at least 64; at 64 the square starts at 0.
  const std::int32_t left = width / 2 - 32, top = height / 2 - 32;
  for (std::int32_t y = top; y < top + 64; ++y) {
    for (std::int32_t x = left; x < left + 64; ++x)
      p.SetPixel(x, y, Rgb(0, 0, 40));
  }
  return p;
}

}  // namespace zorven
