#include "border_backdrop.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "row_matcher.h"

namespace zorven {
namespace {

constexpr std::size_t kCandidates = 256;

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

// The border's pixels that are not white, in their stored form and border order, so that the
// fill's own row kernels count them many at a time.
std::vector<std::uint32_t> NonWhiteBorder(const Picture& picture) {
  std::vector<std::uint32_t> border;
  for (const Point p : BorderPoints(picture.Width(), picture.Height())) {
    const std::uint32_t stored = picture.Row(p.Y)[p.X];
    if (stored != Picture::kStoredEmpty) border.push_back(stored);
  }
  return border;
}

// A well-mixed hash of a stretch's number: places without a period that a striped border could
// share.
std::uint32_t Mixed(std::uint32_t i) {
  i = (i ^ 0x9E3779B9u) * 0x85EBCA6Bu;
  i ^= i >> 13;
  i *= 0xC2B2AE35u;
  return i ^ (i >> 16);
}

// Every border pixel when they are few, else one at a pseudo-random place in each of kCandidates
// equal stretches; a colour met again is left out, since its count is the same.
std::vector<std::uint32_t> Candidates(const std::vector<std::uint32_t>& border) {
  std::vector<std::uint32_t> candidates;
  const std::size_t n = border.size();
  const std::size_t count = std::min(n, kCandidates);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t begin = i * n / count;
    const std::size_t length = (i + 1) * n / count - begin;
    const std::uint32_t c = border[begin + Mixed(static_cast<std::uint32_t>(i)) % length];
    if (std::find(candidates.begin(), candidates.end(), c) == candidates.end()) {
      candidates.push_back(c);
    }
  }
  return candidates;
}

std::size_t CountWithinDepth(const std::vector<std::uint32_t>& border, std::uint32_t ref,
                             std::int32_t depth, std::vector<std::uint64_t>& words) {
  RowMatcher(Picture::Unstored(ref), depth - 1)
      .MatchWords(border.data(), static_cast<std::int32_t>(border.size()), words.data());
  std::size_t count = 0;
  for (const std::uint64_t w : words)
    count += static_cast<std::size_t>(std::popcount(w));
  return count;
}

}  // namespace

std::optional<ColorValue> BorderBackdropColor(const Picture& picture, std::int32_t depth) {
  const std::vector<std::uint32_t> border = NonWhiteBorder(picture);
  if (border.empty()) return EmptyColor;
  std::vector<std::uint64_t> words((border.size() + 63) / 64);
  std::optional<std::uint32_t> best;
  std::size_t best_count = 0;
  for (const std::uint32_t candidate : Candidates(border)) {
    const std::size_t count = CountWithinDepth(border, candidate, depth, words);
    if (count > best_count) {
      best = candidate;
      best_count = count;
    }
  }
  if (!best || best_count * 4 < border.size()) return std::nullopt;
  return Picture::Unstored(*best);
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
