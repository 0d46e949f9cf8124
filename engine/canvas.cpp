#include "canvas.h"

#include <algorithm>
#include <limits>

#include "line_walk.h"

namespace zorven {
namespace {

std::int32_t BrushWidth(const Pen& pen) {
  return std::clamp(pen.width, Pen::kMinWidth, Pen::kMaxWidth);
}

// The round brush of width w as one column span per brush row, rows -(w / 2) .. (w - 1) / 2. For
// an even width the disc is centred on a pixel corner, so that the brush is exactly w pixels
// across; a pixel belongs to it when its centre lies within w / 2 of the disc's centre.
struct Brush {
  explicit Brush(std::int32_t w) : low(-(w / 2)), high((w - 1) / 2) {
    const std::int64_t twice_centre = w % 2 == 0 ? 1 : 0;  // 2c, with c = 0.5 or 0
    for (std::int32_t dy = low; dy <= high; ++dy) {
      std::int32_t left = 1, right = 0;
      for (std::int32_t dx = low; dx <= high; ++dx) {
        const std::int64_t ex = 2 * dx + twice_centre, ey = 2 * dy + twice_centre;
        if (ex * ex + ey * ey <= std::int64_t{w} * w) {
          if (left > right) left = dx;
          right = dx;
        }
      }
      row_left.push_back(left);
      row_right.push_back(right);
    }
  }
  std::int32_t low, high;
  std::vector<std::int32_t> row_left, row_right;  // indexed by dy - low
};

}  // namespace

PixelRect Canvas::LineTo(Point p) {
  const PixelRect touched = Line(pen_position, p);
  pen_position = p;
  return touched;
}

PixelRect Canvas::Line(Point from, Point to) {
  touched_ = {};
  if (from == to) return touched_;
  const Brush brush(BrushWidth(pen));
  const LineWalk walk(from, to);
  // Only the steps whose brush can reach the picture along the major axis.
  const std::int64_t major_size = walk.XMajor() ? picture_.Width() : picture_.Height();
  const std::int64_t first = std::max<std::int64_t>(0, -brush.high - walk.Major0());
  const std::int64_t last =
      std::min<std::int64_t>(walk.Steps(), major_size - 1 - brush.low - walk.Major0());
  if (first > last) return touched_;

  const std::int64_t y_a = std::min(from.Y, to.Y), y_b = std::max(from.Y, to.Y);
  BeginSpans(y_a + brush.low, y_b + brush.high);
  for (std::int64_t i = first; i <= last; ++i) {
    const auto [x, y] = walk.At(i);
    for (std::int32_t dy_brush = brush.low; dy_brush <= brush.high; ++dy_brush) {
      const std::size_t k = static_cast<std::size_t>(dy_brush - brush.low);
      AddToSpan(y + dy_brush, x + brush.row_left[k], x + brush.row_right[k]);
    }
  }
  PaintSpans();
  return touched_;
}

PixelRect Canvas::Rectangle(Point a, Point b) {
  touched_ = {};
  const std::int64_t x1 = std::min(a.X, b.X), x2 = std::max(a.X, b.X);
  const std::int64_t y1 = std::min(a.Y, b.Y), y2 = std::max(a.Y, b.Y);
  if (x1 == x2 || y1 == y2) return touched_;
  const std::int32_t w = BrushWidth(pen);
  const std::int64_t low = -(w / 2), high = (w - 1) / 2;
  // The outline covers the outer box minus the inner one; the inside of the inner one is brushed.
  const std::int64_t outer_l = x1 + low, outer_r = x2 - 1 + high;
  const std::int64_t outer_t = y1 + low, outer_b = y2 - 1 + high;
  const std::int64_t inner_l = x1 + high + 1, inner_r = x2 - 1 + low - 1;
  const std::int64_t inner_t = y1 + high + 1, inner_b = y2 - 1 + low - 1;
  const bool has_inside = inner_l <= inner_r && inner_t <= inner_b;
  for (std::int64_t y = std::max<std::int64_t>(outer_t, 0);
       y <= std::min<std::int64_t>(outer_b, picture_.Height() - 1); ++y) {
    if (has_inside && y >= inner_t && y <= inner_b) {
      PaintSpan(y, outer_l, inner_l - 1, pen.color, pen.mode);
      PaintSpan(y, inner_r + 1, outer_r, pen.color, pen.mode);
      // The brush is white: in not-xor mode it leaves every pixel as it is.
      if (pen.mode == PenMode::Copy) PaintSpan(y, inner_l, inner_r, EmptyColor, PenMode::Copy);
    } else {
      PaintSpan(y, outer_l, outer_r, pen.color, pen.mode);
    }
  }
  return touched_;
}

void Canvas::BeginSpans(std::int64_t top, std::int64_t bottom) {
  top = std::max<std::int64_t>(top, 0);
  bottom = std::min<std::int64_t>(bottom, picture_.Height() - 1);
  top_ = top;
  const std::size_t rows = bottom >= top ? static_cast<std::size_t>(bottom - top + 1) : 0;
  span_left_.assign(rows, std::numeric_limits<std::int64_t>::max());
  span_right_.assign(rows, std::numeric_limits<std::int64_t>::min());
}

void Canvas::AddToSpan(std::int64_t y, std::int64_t left, std::int64_t right) {
  if (y < top_ || y >= top_ + static_cast<std::int64_t>(span_left_.size())) return;
  const std::size_t k = static_cast<std::size_t>(y - top_);
  span_left_[k] = std::min(span_left_[k], left);
  span_right_[k] = std::max(span_right_[k], right);
}

void Canvas::PaintSpans() {
  for (std::size_t k = 0; k < span_left_.size(); ++k) {
    PaintSpan(top_ + static_cast<std::int64_t>(k), span_left_[k], span_right_[k], pen.color,
              pen.mode);
  }
}

void Canvas::PaintSpan(std::int64_t y, std::int64_t left, std::int64_t right, ColorValue color,
                       PenMode mode) {
  left = std::max<std::int64_t>(left, 0);
  right = std::min<std::int64_t>(right, picture_.Width() - 1);
  if (left > right || y < 0 || y >= picture_.Height()) return;
  touched_ = touched_ | PixelRect{static_cast<std::int32_t>(left), static_cast<std::int32_t>(y),
                                  static_cast<std::int32_t>(right - left + 1), 1};
  std::uint32_t* row = picture_.MutableRow(static_cast<std::int32_t>(y));
  const std::uint32_t stored = Picture::Stored(color);
  if (mode == PenMode::Copy) {
    std::fill(row + left, row + right + 1, stored);
  } else {
    // ~(pen ^ pixel) on the colour bits; the stored top byte stays set.
    for (std::int64_t x = left; x <= right; ++x)
      row[x] = ~(color ^ row[x]) | 0xFF000000u;
  }
}

}  // namespace zorven
