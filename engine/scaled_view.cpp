#include "scaled_view.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

#include "line_walk.h"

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
  std::vector<std::array<std::uint16_t, kTaps>> weight;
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
    std::array<std::uint16_t, kTaps>& w = taps.weight[static_cast<std::size_t>(i)];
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

// Per channel of stored pixels: the weighted sum of up to three, weights out of 256, rounded.
std::uint32_t Weighted(const std::uint32_t* px, const std::array<std::uint16_t, kTaps>& w,
                       int count) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    std::uint32_t sum = 128;
    for (int j = 0; j < count; ++j)
      sum += w[j] * ((px[j] >> shift) & 0xFF);
    out |= std::min<std::uint32_t>(sum >> 8, 255) << shift;
  }
  return out;
}

// The weights of one screen pixel as two 8-lane vectors, one lane a channel: taps 0 and 1, then
// tap 2 and nothing.
struct LaneWeights {
  alignas(16) std::int16_t first_two[8];
  alignas(16) std::int16_t third[8];
};

std::vector<LaneWeights> ToLanes(const AxisTaps& taps) {
  std::vector<LaneWeights> lanes(taps.weight.size());
  for (std::size_t i = 0; i < lanes.size(); ++i) {
    for (int c = 0; c < 4; ++c) {
      lanes[i].first_two[c] = static_cast<std::int16_t>(taps.weight[i][0]);
      lanes[i].first_two[4 + c] = static_cast<std::int16_t>(taps.weight[i][1]);
      lanes[i].third[c] = static_cast<std::int16_t>(taps.weight[i][2]);
      lanes[i].third[4 + c] = 0;
    }
  }
  return lanes;
}

__m128i Load(const std::int16_t (&lanes)[8]) {
  return _mm_load_si128(reinterpret_cast<const __m128i*>(lanes));
}

// One screen row from one copy row: out[i] weighs row[taps.first[i] - base ..]. `row` holds
// row_count pixels from copy column base; `lanes` holds the taps' weights as vectors.
void WeighAlongRow(const std::uint32_t* row, std::int32_t base, std::int32_t row_count,
                   const AxisTaps& taps, const std::vector<LaneWeights>& lanes,
                   std::uint32_t* out) {
  const auto count = static_cast<std::int32_t>(taps.first.size());
  const __m128i zero = _mm_setzero_si128();
  const __m128i half = _mm_set1_epi16(128);
  std::int32_t i = 0;
  // Two screen pixels at a time, each from a 4-pixel load of which three are weighed.
  for (; i + 2 <= count; i += 2) {
    const std::int32_t a = taps.first[static_cast<std::size_t>(i)] - base;
    const std::int32_t b = taps.first[static_cast<std::size_t>(i) + 1] - base;
    if (b + 4 > row_count) break;
    const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + a));
    const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + b));
    const LaneWeights& wa = lanes[static_cast<std::size_t>(i)];
    const LaneWeights& wb = lanes[static_cast<std::size_t>(i) + 1];
    const __m128i ta =
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pa, zero), Load(wa.first_two)),
                      _mm_mullo_epi16(_mm_unpackhi_epi8(pa, zero), Load(wa.third)));
    const __m128i tb =
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pb, zero), Load(wb.first_two)),
                      _mm_mullo_epi16(_mm_unpackhi_epi8(pb, zero), Load(wb.third)));
    __m128i sum = _mm_add_epi16(_mm_unpacklo_epi64(ta, tb), _mm_unpackhi_epi64(ta, tb));
    sum = _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(sum, sum));
  }
  for (; i < count; ++i) {
    const std::int32_t a = taps.first[static_cast<std::size_t>(i)] - base;
    const int available = std::min(kTaps, row_count - a);
    out[i] = Weighted(row + a, taps.weight[static_cast<std::size_t>(i)], available);
  }
}

// out[i] = rows[0][i] * w[0] + rows[1][i] * w[1] + rows[2][i] * w[2], out of 256, rounded.
void WeighAcrossRows(const std::array<const std::uint32_t*, kTaps>& rows,
                     const std::array<std::uint16_t, kTaps>& w, std::int32_t count,
                     std::uint32_t* out) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i half = _mm_set1_epi16(128);
  __m128i weight[kTaps];
  for (int j = 0; j < kTaps; ++j)
    weight[j] = _mm_set1_epi16(static_cast<short>(w[j]));
  std::int32_t i = 0;
  for (; i + 4 <= count; i += 4) {
    __m128i lo = half, hi = half;
    for (int j = 0; j < kTaps; ++j) {
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[j] + i));
      lo = _mm_add_epi16(lo, _mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), weight[j]));
      hi = _mm_add_epi16(hi, _mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), weight[j]));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                     _mm_packus_epi16(_mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8)));
  }
  for (; i < count; ++i) {
    const std::array<std::uint32_t, kTaps> px{rows[0][i], rows[1][i], rows[2][i]};
    out[i] = Weighted(px.data(), w, kTaps);
  }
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

// At 100% and above: each screen pixel is the source pixel below it.
void RenderSharp(const PixelSource& source, Scale scale, const PixelRect& area, std::uint32_t* out,
                 std::ptrdiff_t stride) {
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
    } else if (scale.IsOne()) {
      const std::uint32_t* row = source.Row(static_cast<std::int32_t>(y), first, count, out);
      if (row != out)
        std::memcpy(out, row, static_cast<std::size_t>(area.width) * sizeof(std::uint32_t));
    } else {
      const std::uint32_t* row =
          source.Row(static_cast<std::int32_t>(y), first, count, scratch.data());
      for (std::int32_t i = 0; i < area.width; ++i)
        out[i] = row[column[static_cast<std::size_t>(i)] - first];
    }
    previous = out;
    previous_y = y;
  }
}

// Below 100%: each screen pixel the weighted average of the copy pixels it covers, a row of
// the copy weighed along once and kept while the screen rows below it need it.
void RenderAveraged(const CopyRows& copy, Scale scale, std::int64_t screen_span,
                    std::int64_t copy_span, const PixelRect& area, std::uint32_t* out,
                    std::ptrdiff_t stride) {
  const AxisTaps columns =
      MakeTaps(area.left, area.width, screen_span, copy_span, copy.SourceWidth() * scale.Num());
  const AxisTaps rows =
      MakeTaps(area.top, area.height, screen_span, copy_span, copy.SourceHeight() * scale.Num());
  const std::vector<LaneWeights> lanes = ToLanes(columns);
  const std::int32_t base = columns.first.front();
  const std::int32_t row_count = std::min(columns.first.back() + kTaps, copy.Width()) - base;
  std::vector<std::uint32_t> scratch(static_cast<std::size_t>(row_count));
  // Copy rows weighed along, by row number modulo the ring's size.
  constexpr int kRing = kTaps + 1;
  std::array<std::vector<std::uint32_t>, kRing> weighed;
  std::array<std::int64_t, kRing> weighed_row;
  weighed_row.fill(-1);
  for (auto& r : weighed)
    r.resize(static_cast<std::size_t>(area.width));
  const auto weighed_along = [&](std::int32_t y) -> const std::uint32_t* {
    auto& slot = weighed[static_cast<std::size_t>(y % kRing)];
    if (weighed_row[static_cast<std::size_t>(y % kRing)] != y) {
      const std::uint32_t* row = copy.Row(y, base, row_count, scratch.data());
      WeighAlongRow(row, base, row_count, columns, lanes, slot.data());
      weighed_row[static_cast<std::size_t>(y % kRing)] = y;
    }
    return slot.data();
  };
  for (std::int32_t j = 0; j < area.height; ++j, out += stride) {
    const std::int32_t first = rows.first[static_cast<std::size_t>(j)];
    const auto& w = rows.weight[static_cast<std::size_t>(j)];
    std::array<const std::uint32_t*, kTaps> across{};
    for (int t = 0; t < kTaps; ++t)
      across[t] = w[t] != 0 ? weighed_along(first + t) : nullptr;
    for (int t = 0; t < kTaps; ++t) {
      if (across[t] == nullptr) across[t] = weighed_along(first);
    }
    WeighAcrossRows(across, w, area.width, out);
  }
}

}  // namespace

int ReductionLevel(Scale scale) {
  int level = 0;
  while (level < ReducedCopies::kDeepest && (scale.Num() << (level + 1)) <= scale.Den())
    ++level;
  return level;
}

PixelRect ScreenBlockOf(Scale scale, const PixelRect& pixels) {
  if (pixels.IsEmpty()) return {};
  // A changed pixel changes the whole copy pixel that holds it.
  const int level = ReductionLevel(scale);
  const std::int64_t block = std::int64_t{1} << level;
  const auto screen_span = [&](std::int64_t first, std::int64_t end) {
    const std::int64_t from =
        Scale::FloorDiv(Scale::FloorDiv(first, block) * block * scale.Num(), scale.Den());
    const std::int64_t to =
        Scale::CeilDiv(Scale::CeilDiv(end, block) * block * scale.Num(), scale.Den());
    return std::pair{from, to};
  };
  const auto [left, right] = screen_span(pixels.left, std::int64_t{pixels.left} + pixels.width);
  const auto [top, bottom] = screen_span(pixels.top, std::int64_t{pixels.top} + pixels.height);
  return {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
          static_cast<std::int32_t>(right - left), static_cast<std::int32_t>(bottom - top)};
}

void RenderScaled(const PixelSource& source, ReducedCopies& copies, Scale scale,
                  const PixelRect& area, std::uint32_t* out, std::ptrdiff_t stride) {
  if (area.IsEmpty()) return;
  if (scale < kSmallestScale) throw std::invalid_argument("scale below the smallest shown");
  if (scale >= Scale{}) {
    RenderSharp(source, scale, area, out, stride);
    return;
  }
  const int level = ReductionLevel(scale);
  const CopyRows copy(source, level > 0 ? &copies.Get(level, source) : nullptr);
  // In units of 1 / Num() source pixels: a screen pixel spans Den(), a copy pixel Num() << level.
  const std::int64_t screen_span = scale.Den(), copy_span = scale.Num() << level;
  if (screen_span == copy_span) {
    for (std::int32_t j = 0; j < area.height; ++j, out += stride) {
      const std::uint32_t* row = copy.Row(area.top + j, area.left, area.width, out);
      if (row != out)
        std::memcpy(out, row, static_cast<std::size_t>(area.width) * sizeof(std::uint32_t));
    }
    return;
  }
  RenderAveraged(copy, scale, screen_span, copy_span, area, out, stride);
}

void TraceSegments(const PixelSource& source, Scale scale, std::span<const Segment> segments,
                   const PixelRect& area, std::uint32_t* out, std::ptrdiff_t stride) {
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
      out[sy * stride + sx] =
          *source.Row(static_cast<std::int32_t>(y), static_cast<std::int32_t>(x), 1, &scratch);
    }
  }
}

}  // namespace zorven
