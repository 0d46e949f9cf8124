// The alpha and colour estimate of the band pixels: rays to the known pixels beyond the band, the
// best of the candidate pairs, and the object colour solved from the compositing equation.

#include "edge_estimate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <span>

#include "engine/color.h"
#include "engine/cutout_rgba.h"
#include "engine/two_stripes.h"
#include "ray_stops.h"

namespace zorven {
namespace {

struct Rgb3 {
  int r = 0, g = 0, b = 0;
};

Rgb3 Channels(std::uint32_t stored) {
  return {static_cast<int>(stored & 0xFF), static_cast<int>((stored >> 8) & 0xFF),
          static_cast<int>((stored >> 16) & 0xFF)};
}

int Dot(const Rgb3& a, const Rgb3& b) {
  return a.r * b.r + a.g * b.g + a.b * b.b;
}
Rgb3 operator-(const Rgb3& a, const Rgb3& b) {
  return {a.r - b.r, a.g - b.g, a.b - b.b};
}

// Below this contrast between F and B (squared RGB distance) a does not follow from C reliably:
// noise of a few levels in C moves a by about that noise over |F - B|, some 0.15 at 24 levels,
// and the pixel keeps its hard value rather than take an alpha little better than a guess.
constexpr int kMinContrast = 24 * 24;

// Within this squared RGB distance of a backdrop sample (about 0.1 of a typical object-backdrop
// contrast), a colour is taken as backdrop.
constexpr int kSameColour = 600;
// Thin parts' F is their strongest pixel, itself partial: above this, a thin part is taken as
// opaque, since a stroke a few pixels wide has a textured core. Glyphs gain from a lower value
// and strands thinner than a pixel from a higher one; 0.65 gives the least alpha error over both
// in the quality bench (0.5 and 0.8 each do worse).
constexpr double kThinOpaque = 0.65;

struct Candidates {
  std::array<Rgb3, kRays.size()> object;
  std::array<Rgb3, kRays.size()> backdrop;
  int objects = 0;
  int backdrops = 0;
};

class Estimator {
 public:
  // How far the rays go: across a straight border the band is 2 * edge_width pixels wide, as
  // many steps as a ray from its one side takes to the first known pixel past the other side;
  // the one more is a margin for borders that are not straight, where the band widens.
  Estimator(const EdgeBand& band, const Picture& object, const Picture& backdrop,
            std::int32_t edge_width)
      : band_(band), object_(object), backdrop_(backdrop), reach_(2 * edge_width + 1) {}

  std::int32_t Reach() const { return reach_; }

  // `stops` holds row y's rays.
  std::uint32_t Rgba(std::int32_t x, std::int32_t y, std::uint8_t kind,
                     const RayStops& stops) const {
    const std::uint32_t stored = Stored(x, y, kind);
    const std::uint32_t hard = HardCutoutRgba(object_.Row(y)[x]);
    Candidates found = Gather(x, y, stops);
    const Rgb3 c = Channels(stored);
    // A colour that the backdrop shows near is backdrop: its noise, or a speck of it the fill
    // left, gets no faint alpha.
    const int to_backdrop = Nearest(c, found.backdrop, found.backdrops);
    if (to_backdrop < kSameColour && to_backdrop < Nearest(c, found.object, found.objects)) {
      return kTransparentWhite;
    }
    // The backdrop is smooth: its mean near stands for B, with less noise than any one sample.
    if (found.backdrops > 1) {
      Rgb3 sum;
      for (int j = 0; j < found.backdrops; ++j) {
        sum.r += found.backdrop[j].r;
        sum.g += found.backdrop[j].g;
        sum.b += found.backdrop[j].b;
      }
      const int n = found.backdrops, half = n / 2;
      found.backdrop[0] = {(sum.r + half) / n, (sum.g + half) / n, (sum.b + half) / n};
      found.backdrops = 1;
    }
    // Strands and specks thinner than the band show no pure object pixel: their most
    // object-like pixel stands for F.
    const bool thin = found.objects == 0 && found.backdrops > 0;
    if (thin) {
      found.objects = StrongestInBand(x, y, kind == kObject, c, found.backdrop[0], found.object[0]);
    }
    double best_residual = 0;
    double best_alpha = -1;
    Rgb3 best_backdrop;
    for (int i = 0; i < found.objects; ++i) {
      for (int j = 0; j < found.backdrops; ++j) {
        const Rgb3 b = found.backdrop[j];
        const Rgb3 f_b = found.object[i] - b;
        const int contrast = Dot(f_b, f_b);
        if (contrast < kMinContrast) continue;
        const Rgb3 c_b = c - b;
        const double a = std::clamp(static_cast<double>(Dot(c_b, f_b)) / contrast, 0.0, 1.0);
        const double er = c_b.r - a * f_b.r, eg = c_b.g - a * f_b.g, eb = c_b.b - a * f_b.b;
        const double residual = er * er + eg * eg + eb * eb;
        if (best_alpha < 0 || residual < best_residual) {
          best_residual = residual;
          best_alpha = a;
          best_backdrop = b;
        }
      }
    }
    if (best_alpha < 0) return hard;
    if (thin && best_alpha > kThinOpaque) best_alpha = 1;
    return Mix(c, best_backdrop, static_cast<int>(best_alpha * 255 + 0.5));
  }

 private:
  // The least squared distance from c to one of the colours, or INT_MAX for none.
  static int Nearest(const Rgb3& c, const std::array<Rgb3, kRays.size()>& colours, int count) {
    int nearest = std::numeric_limits<int>::max();
    for (int i = 0; i < count; ++i) {
      const Rgb3 d = c - colours[static_cast<std::size_t>(i)];
      nearest = std::min(nearest, Dot(d, d));
    }
    return nearest;
  }

  std::uint32_t Stored(std::int32_t x, std::int32_t y, std::uint8_t kind) const {
    return (kind == kObject ? object_ : backdrop_).Row(y)[x];
  }

  // The first pixel outside the band along each ray, as far as the band can reach: an object
  // pixel is a candidate F, a backdrop pixel a candidate B; white in both ends a ray.
  Candidates Gather(std::int32_t x, std::int32_t y, const RayStops& stops) const {
    Candidates found;
    for (std::size_t ray = 0; ray < kRays.size(); ++ray) {
      const std::int32_t steps = stops.Steps(ray, x);
      if (steps == 0) continue;
      const std::int32_t px = x + steps * kRays[ray][0], py = y + steps * kRays[ray][1];
      if (px < 0 || py < 0 || px >= band_.width || py >= band_.height) continue;
      const std::uint8_t kind = band_.HeldBy(px, py);
      if (kind == kObject) {
        found.object[found.objects++] = Channels(Stored(px, py, kind));
      } else if (kind == kBackdrop) {
        found.backdrop[found.backdrops++] = Channels(Stored(px, py, kind));
      }
    }
    return found;
  }

  // Of the object pixels in the band met by the rays (and the pixel's own colour c when it is
  // one), the one farthest from the backdrop colour b, into `strongest`; 1 if there is one.
  int StrongestInBand(std::int32_t x, std::int32_t y, bool own, const Rgb3& c, const Rgb3& b,
                      Rgb3& strongest) const {
    int contrast = -1;
    if (own) {
      strongest = c;
      contrast = Dot(c - b, c - b);
    }
    for (const auto& [dx, dy] : kRays) {
      std::int32_t px = x, py = y;
      for (std::int32_t step = 0; step < reach_; ++step) {
        px += dx;
        py += dy;
        if (px < 0 || py < 0 || px >= band_.width || py >= band_.height) break;
        if (band_.HeldBy(px, py) != kObject || !band_.InBand(px, py)) break;
        const Rgb3 colour = Channels(object_.Row(py)[px]);
        if (const int d = Dot(colour - b, colour - b); d > contrast) {
          contrast = d;
          strongest = colour;
        }
      }
    }
    return contrast < 0 ? 0 : 1;
  }

  // The bytes of a pixel of colour c over backdrop b at alpha/255: F = B + (C - B) / a, so that
  // a * F + (1 - a) * B gives c again wherever F stays within the channel range.
  static std::uint32_t Mix(const Rgb3& c, const Rgb3& b, int alpha) {
    if (alpha <= 0) return kTransparentWhite;
    const auto solve = [alpha](int c_channel, int b_channel) {
      const int f = b_channel + ((c_channel - b_channel) * 255 * 2 +
                                 (c_channel >= b_channel ? alpha : -alpha)) /
                                    (2 * alpha);
      return static_cast<std::uint32_t>(std::clamp(f, 0, 255));
    };
    return solve(c.r, b.r) | solve(c.g, b.g) << 8 | solve(c.b, b.b) << 16 |
           static_cast<std::uint32_t>(alpha) << 24;
  }

  const EdgeBand& band_;
  const Picture& object_;
  const Picture& backdrop_;
  std::int32_t reach_;
};

// The words of row y of the band's held pixels that may be nonzero.
std::span<const std::uint64_t> HeldWords(const EdgeBand& band, std::int32_t y) {
  const ColumnSpan span = band.rows[static_cast<std::size_t>(y)];
  if (span.begin >= span.end) return {};
  const std::size_t first = band.Word(span.begin, y), last = band.Word(span.end - 1, y);
  return {band.held_in_band + first, last + 1 - first};
}

// The band pixels of the rows [begin, end) into their places in `edge`, whose row starts are
// known.
void EstimateRows(const EdgeBand& band, const Estimator& estimator, std::int32_t begin,
                  std::int32_t end, SoftEdge& edge) {
  RayStops stops(band, estimator.Reach());
  for (std::int32_t y = begin; y < end; ++y) {
    const std::span<const std::uint64_t> words = HeldWords(band, y);
    if (words.empty()) continue;
    stops.FindRow(y, band.rows[static_cast<std::size_t>(y)]);
    EdgePixel* out = edge.pixels.data() + edge.row_starts[static_cast<std::size_t>(y)];
    const std::int32_t first_x = band.rows[static_cast<std::size_t>(y)].begin / 64 * 64;
    for (std::size_t k = 0; k < words.size(); ++k) {
      for (std::uint64_t bits = words[k]; bits != 0; bits &= bits - 1) {
        const std::int32_t x = first_x + static_cast<std::int32_t>(k) * 64 + std::countr_zero(bits);
        *out++ = {x, estimator.Rgba(x, y, band.HeldBy(x, y), stops)};
      }
    }
  }
}

}  // namespace

SoftEdge EstimateSoftEdge(const EdgeBand& band, const Picture& object, const Picture& backdrop,
                          std::int32_t edge_width) {
  const Estimator estimator(band, object, backdrop, edge_width);
  // Each row's pixels are counted first, so that they go straight to their places in one block
  // and the rows can be estimated in two stripes.
  SoftEdge edge;
  edge.row_starts.resize(static_cast<std::size_t>(band.height) + 1);
  std::uint32_t count = 0;
  for (std::int32_t y = 0; y < band.height; ++y) {
    edge.row_starts[static_cast<std::size_t>(y)] = count;
    for (const std::uint64_t word : HeldWords(band, y))
      count += static_cast<std::uint32_t>(std::popcount(word));
  }
  edge.row_starts.back() = count;
  edge.pixels.resize(count);
  OverTwoStripes(band.height, object.PixelCount() >= kPixelsWorthAThread,
                 [&](int, std::int32_t begin, std::int32_t end) {
                   EstimateRows(band, estimator, begin, end, edge);
                 });
  return edge;
}

}  // namespace zorven
