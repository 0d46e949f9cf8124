#include "border_backdrop.h"

#include <algorithm>
#include <vector>

namespace zorven {
namespace {

constexpr std::size_t kCandidates = 32;

// The border pixels once each, clockwise from the top-left corner: the top row, the right column,
// the bottom row backwards, the left column upwards.
std::vector<Point> BorderPoints(std::int32_t width, std::int32_t height) {
  std::vector<Point> points;
  if (width == 0 || height == 0) return points;
  for (std::int32_t x = 0; x < width; ++x)
    points.push_back({x, 0});
  for (std::int32_t y = 1; y < height; ++y)
    points.push_back({width - 1, y});
  if (height > 1) {
    for (std::int32_t x = width - 2; x >= 0; --x)
      points.push_back({x, height - 1});
  }
  if (width > 1) {
    for (std::int32_t y = height - 2; y >= 1; --y)
      points.push_back({0, y});
  }
  return points;
}

// The border's colours channel by channel, so that counting the pixels near a candidate is a
// tight loop over bytes.
struct BorderChannels {
  explicit BorderChannels(const std::vector<ColorValue>& colours) {
    for (const ColorValue c : colours) {
      red.push_back(static_cast<std::uint8_t>(Red(c)));
      green.push_back(static_cast<std::uint8_t>(Green(c)));
      blue.push_back(static_cast<std::uint8_t>(Blue(c)));
    }
  }
  // How many border pixels lie within the depth of `ref` in every channel.
  std::size_t CountWithinDepth(ColorValue ref, std::int32_t depth) const {
    const int r = Red(ref), g = Green(ref), b = Blue(ref);
    std::size_t count = 0;
    for (std::size_t i = 0; i < red.size(); ++i) {
      count +=
          static_cast<std::size_t>((AbsDiff(red[i], r) < depth) & (AbsDiff(green[i], g) < depth) &
                                   (AbsDiff(blue[i], b) < depth));
    }
    return count;
  }
  std::vector<std::uint8_t> red, green, blue;
};

// Border pixels spread evenly along the border, from the top-left corner on: a backdrop that
// covers a quarter of the border is hit by several of them, however noisy its colours are.
std::vector<ColorValue> Candidates(const std::vector<ColorValue>& border) {
  std::vector<ColorValue> candidates;
  for (std::size_t i = 0; i < kCandidates; ++i) {
    candidates.push_back(border[i * border.size() / kCandidates]);
  }
  return candidates;
}

}  // namespace

std::optional<ColorValue> BorderBackdropColor(const Picture& picture, std::int32_t depth) {
  std::vector<ColorValue> border;
  for (const Point p : BorderPoints(picture.Width(), picture.Height())) {
    border.push_back(picture.Pixel(p.X, p.Y));
  }
  if (border.empty()) return std::nullopt;
  std::optional<ColorValue> best;
  std::size_t best_count = 0;
  const BorderChannels channels(border);
  for (const ColorValue candidate : Candidates(border)) {
    const std::size_t count = channels.CountWithinDepth(candidate, depth);
    if (count > best_count) {
      best = candidate;
      best_count = count;
    }
  }
  if (best_count * 4 < border.size()) return std::nullopt;
  return best;
}

void FillBorderBackdrop(SeedFill& fill, Picture& from, Picture& to, ColorValue backdrop,
                        std::int32_t depth) {
  std::vector<Point> seeds;
  for (const Point p : BorderPoints(from.Width(), from.Height())) {
    if (FillMatches(from.Pixel(p.X, p.Y), backdrop, depth)) seeds.push_back(p);
  }
  fill.RunSeedFillFrom(from, to, seeds, backdrop, depth);
}

}  // namespace zorven
