#include "scaled_view.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/line_walk.h"
#include "scaled_rows.h"

namespace zorven {
namespace {

// At most three copy pixels meet a screen pixel, since a copy is read within a factor of two of
// the screen.
constexpr int kTaps = 3;

// How the screen pixels along one axis read the copy below them: screen pixel i takes copy
// pixels first[i] .. first[i] + 2, each with its weight out of 256 (the share of the screen
// pixel it covers; zero past the copy's edge).
struct AxisTaps {
  std::vector<std::int32_t> first;
  std::vector<kernels::Taps> weight;
};

// Screen positions [start, start + count). In common units a screen pixel spans `screen_span`
// and a copy pixel `copy_span` (screen_span < 2 copy_span), and the source ends at `end`: the
// last copy pixel of an odd-sized source covers less than the others.
AxisTaps MakeTaps(std::int64_t start, std::int32_t count, std::int64_t screen_span,
                  std::int64_t copy_span, std::int64_t end) {
  AxisTaps taps;
  taps.first.resize(static_cast<std::size_t>(count));
  taps.weight.resize(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int64_t lo = (start + i) * screen_span;
    const std::int64_t hi = std::min(lo + screen_span, end);
    const std::int64_t first = lo / copy_span;
    std::array<std::int64_t, kTaps> cover{};
    std::int64_t total = 0;
    for (int j = 0; j < kTaps; ++j) {
      const std::int64_t c = first + j;
      cover[j] = std::max<std::int64_t>(
          0, std::min(hi, (c + 1) * copy_span) - std::max(lo, c * copy_span));
      total += cover[j];
    }
    std::uint16_t* w = taps.weight[static_cast<std::size_t>(i)].weight;
    int sum = 0, largest = 0;
    for (int j = 0; j < kTaps; ++j) {
      w[j] = static_cast<std::uint16_t>((cover[j] * 256 + total / 2) / total);
      sum += w[j];
      if (w[j] > w[largest]) largest = j;
    }
    w[largest] = static_cast<std::uint16_t>(w[largest] + 256 - sum);
    taps.first[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(first);
  }
  return taps;
}

// Reads row y of a copy (the source itself at level 0), columns [left, left + count).
class CopyRows {
 public:
  CopyRows(const PixelSource& source, const ReducedCopies::Level* level)
      : source_(source), level_(level) {}
  std::int32_t Width() const { return level_ ? level_->width : source_.Width(); }
  std::int64_t SourceWidth() const { return source_.Width(); }
  std::int64_t SourceHeight() const { return source_.Height(); }
  const std::uint32_t* Row(std::int32_t y, std::int32_t left, std::int32_t count,
                           std::uint32_t* scratch) const {
    return level_ ? level_->Row(y) + left : source_.Row(y, left, count, scratch);
  }

 private:
  const PixelSource& source_;
  const ReducedCopies::Level* level_;
};

const kernels::ScaledRowKernels& Kernels() {
  static const kernels::ScaledRowKernels& chosen =
      __builtin_cpu_supports("avx2") ? kernels::Avx2ScaledRows() : kernels::Sse2ScaledRows();
  return chosen;
}

std::uint32_t InOrder(std::uint32_t stored, PixelOrder order) {
  if (order == PixelOrder::kStored) return stored;
  return (stored & 0xFF00FF00u) | ((stored >> 16) & 0xFFu) | ((stored & 0xFFu) << 16);
}

void CopyInOrder(const std::uint32_t* from, std::int32_t count, PixelOrder order,
                 std::uint32_t* to) {
  if (order == PixelOrder::kStored) {
    if (from != to) std::memcpy(to, from, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
    return;
  }
  for (std::int32_t i = Kernels().swap_red_blue(from, count, to); i < count; ++i)
    to[i] = InOrder(from[i], order);
}

// At 100% and above: each screen pixel is the source pixel below it.
void RenderSharp(const PixelSource& source, Scale scale, const PixelRect& area, PixelOrder order,
                 std::uint32_t* out, std::ptrdiff_t stride) {
  std::vector<std::int32_t> column(static_cast<std::size_t>(area.width));
  for (std::int32_t i = 0; i < area.width; ++i)
    column[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(scale.PixelAt(area.left + i));
  const std::int32_t first = column.front();
  const std::int32_t count = column.back() - first + 1;
  std::vector<std::uint32_t> scratch(static_cast<std::size_t>(count));
  const std::uint32_t* previous = nullptr;
  std::int64_t previous_y = -1;
  for (std::int32_t j = 0; j < area.height; ++j, out += stride) {
    const std::int64_t y = scale.PixelAt(area.top + j);
    if (y == previous_y) {
      std::memcpy(out, previous, static_cast<std::size_t>(area.width) * sizeof(std::uint32_t));
    } else {
      const std::uint32_t* row =
          source.Row(static_cast<std::int32_t>(y), first, count, scratch.data());
      if (scale.IsOne()) {
        CopyInOrder(row, area.width, order, out);
      } else {
        for (std::int32_t i = 0; i < area.width; ++i)
          out[i] = InOrder(row[column[static_cast<std::size_t>(i)] - first], order);
      }
    }
    previous = out;
    previous_y = y;
  }
}

// Below 100%: each screen pixel the weighted average of the copy pixels it covers; per screen
// row the copy rows below it are weighed together first, then along the row.
void RenderAveraged(const CopyRows& copy, Scale scale, std::int64_t screen_span,
                    std::int64_t copy_span, const PixelRect& area, PixelOrder order,
                    std::uint32_t* out, std::ptrdiff_t stride) {
  const AxisTaps columns =
      MakeTaps(area.left, area.width, screen_span, copy_span, copy.SourceWidth() * scale.Num());
  const AxisTaps rows =
      MakeTaps(area.top, area.height, screen_span, copy_span, copy.SourceHeight() * scale.Num());
  const kernels::ScaledRowKernels& kernels = Kernels();
  const auto width = static_cast<std::size_t>(area.width);
  std::vector<std::int16_t> lanes(16 * (width + 1));
  kernels.lay_out(columns.weight.data(), area.width, lanes.data());
  // The copy columns that the screen row reads, and each screen pixel's first one among them.
  const std::int32_t base = columns.first.front();
  const std::int32_t row_count = std::min(columns.first.back() + kTaps, copy.Width()) - base;
  std::vector<std::int32_t> first(width);
  for (std::size_t i = 0; i < width; ++i)
    first[i] = columns.first[i] - base;
  // Room past the end, so that every screen pixel's load of four stays inside: zero weights.
  constexpr std::int32_t kPad = kTaps + 1;
  std::vector<std::uint32_t> across(static_cast<std::size_t>(row_count + kPad));
  std::array<std::vector<std::uint32_t>, kTaps> scratch;
  for (auto& s : scratch)
    s.resize(static_cast<std::size_t>(row_count));
  for (std::int32_t j = 0; j < area.height; ++j, out += stride) {
    const std::int32_t top = rows.first[static_cast<std::size_t>(j)];
    const kernels::Taps& w = rows.weight[static_cast<std::size_t>(j)];
    std::array<const std::uint32_t*, kTaps> below{};
    for (int t = 0; t < kTaps; ++t) {
      // A row of no weight is not read; any row will do in its place.
      const std::int32_t y = w.weight[t] != 0 ? top + t : top;
      below[t] = copy.Row(y, base, row_count, scratch[static_cast<std::size_t>(t)].data());
    }
    std::int32_t i = kernels.weigh_across(below.data(), w, row_count, order == PixelOrder::kScreen,
                                          across.data());
    for (; i < row_count; ++i) {
      const std::array<std::uint32_t, kTaps> px{below[0][i], below[1][i], below[2][i]};
      across[static_cast<std::size_t>(i)] =
          kernels::Weigh(px.data(), w, order == PixelOrder::kScreen);
    }
    i = kernels.weigh_along(across.data(), row_count + kPad, first.data(), lanes.data(), area.width,
                            out);
    for (; i < area.width; ++i) {
      out[i] = kernels::Weigh(across.data() + first[static_cast<std::size_t>(i)],
                              columns.weight[static_cast<std::size_t>(i)], false);
    }
  }
}

}  // namespace

void RenderScaled(const PixelSource& source, ReducedCopies& copies, Scale scale,
                  const PixelRect& area, std::uint32_t* out, std::ptrdiff_t stride,
                  PixelOrder order) {
  if (area.IsEmpty()) return;
  if (scale < kSmallestScale) throw std::invalid_argument("scale below the smallest shown");
  if (scale >= Scale{}) {
    RenderSharp(source, scale, area, order, out, stride);
    return;
  }
  const int level = ReductionLevel(scale);
  const CopyRows copy(source, level > 0 ? &copies.Get(level, source) : nullptr);
  // In units of 1 / Num() source pixels: a screen pixel spans Den(), a copy pixel Num() << level.
  const std::int64_t screen_span = scale.Den(), copy_span = scale.Num() << level;
  if (screen_span == copy_span) {
    for (std::int32_t j = 0; j < area.height; ++j, out += stride)
      CopyInOrder(copy.Row(area.top + j, area.left, area.width, out), area.width, order, out);
    return;
  }
  // Averages are worth keeping: showing the scale again copies them.
  copies.Shown().Show(
      source.Width(), source.Height(), scale, order, area, out, stride,
      [&](const PixelRect& part, std::uint32_t* part_out, std::ptrdiff_t part_stride) {
        RenderAveraged(copy, scale, screen_span, copy_span, part, order, part_out, part_stride);
      });
}

void TraceSegments(const PixelSource& source, Scale scale, std::span<const Segment> segments,
                   const PixelRect& area, std::uint32_t* out, std::ptrdiff_t stride,
                   PixelOrder order) {
  if (scale >= Scale{} || area.IsEmpty()) return;
  std::uint32_t scratch = 0;
  for (const Segment& segment : segments) {
    const LineWalk walk(segment.from, segment.to);
    for (std::int64_t i = 0; i <= walk.Steps(); ++i) {
      const auto [x, y] = walk.At(i);
      if (x < 0 || y < 0 || x >= source.Width() || y >= source.Height()) continue;
      // The screen pixel whose covered source pixels include (x, y).
      const std::int64_t sx = Scale::FloorDiv(x * scale.Num(), scale.Den()) - area.left;
      const std::int64_t sy = Scale::FloorDiv(y * scale.Num(), scale.Den()) - area.top;
      if (sx < 0 || sy < 0 || sx >= area.width || sy >= area.height) continue;
      out[sy * stride + sx] = InOrder(
          *source.Row(static_cast<std::int32_t>(y), static_cast<std::int32_t>(x), 1, &scratch),
          order);
    }
  }
}

}  // namespace zorven
