#include "border_backdrop.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace zorven {
namespace {

constexpr std::size_t kCommonCandidates = 16;
constexpr std::size_t kSpreadCandidates = 16;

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

bool WithinDepth(ColorValue c, ColorValue ref, std::int32_t depth) {
  return AbsDiff(Red(ref), Red(c)) < depth && AbsDiff(Green(ref), Green(c)) < depth &&
         AbsDiff(Blue(ref), Blue(c)) < depth;
}

// The most common exact colours first (of equal counts, the smaller value first), then pixels
// spread evenly along the border.
std::vector<ColorValue> Candidates(const std::vector<ColorValue>& border) {
  std::vector<ColorValue> sorted = border;
  std::sort(sorted.begin(), sorted.end());
  std::vector<std::pair<std::size_t, ColorValue>> runs;  // (count, colour)
  for (std::size_t i = 0; i < sorted.size();) {
    std::size_t end = i;
    while (end < sorted.size() && sorted[end] == sorted[i])
      ++end;
    runs.push_back({end - i, sorted[i]});
    i = end;
  }
  const std::size_t common = std::min(kCommonCandidates, runs.size());
  std::partial_sort(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(common), runs.end(),
                    [](const auto& a, const auto& b) {
                      return a.first != b.first ? a.first > b.first : a.second < b.second;
                    });
  std::vector<ColorValue> candidates;
  for (std::size_t i = 0; i < common; ++i)
    candidates.push_back(runs[i].second);
  for (std::size_t i = 0; i < kSpreadCandidates; ++i) {
    candidates.push_back(border[i * border.size() / kSpreadCandidates]);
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
  for (const ColorValue candidate : Candidates(border)) {
    const auto count =
        static_cast<std::size_t>(std::count_if(border.begin(), border.end(), [&](ColorValue c) {
          return WithinDepth(c, candidate, depth);
        }));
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
  for (const Point p : BorderPoints(from.Width(), from.Height())) {
    if (FillMatches(from.Pixel(p.X, p.Y), backdrop, depth)) fill.RunSeedFill(from, to, p, depth);
  }
}

}  // namespace zorven
