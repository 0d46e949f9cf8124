#pragma once

#include <cstdint>
#include <vector>

#include "color.h"
#include "picture.h"
#include "pixel_rect.h"
#include "point.h"

namespace zorven {

enum class PenMode {
  Copy,    // the pixel takes the pen colour
  NotXor,  // the pixel becomes the complement of (pen colour XOR pixel)
};

struct Pen {
  static constexpr std::int32_t kMinWidth = 1;
  static constexpr std::int32_t kMaxWidth = 20;

  ColorValue color = 0x000000;
  std::int32_t width = 1;  // taken as kMinWidth..kMaxWidth
  PenMode mode = PenMode::Copy;
};

// Drawing on a picture with a pen, a white brush and a pen position.
//
// Every figure is first rasterised to a set of pixels and then each of them is changed once, so a
// figure drawn twice in not-xor mode leaves the picture exactly as it was, wide pens included.
// Lines include both end points and are 8-connected, so a 4-connected fill cannot cross them; a
// wide line is a round brush of the pen's width swept along the 1-pixel line. A rectangle's outline
// runs along its left and top corner columns and rows and stops one short of the right and bottom
// ones (the block that those corners span), widened about that line for a wide pen; its inside is
// brushed white, which in not-xor mode changes nothing. A zero-length line and a rectangle of zero
// width or height draw nothing. Drawing is clipped to the picture, and each figure returns the
// block of pixels it changed (empty when it changed none).
class Canvas {
 public:
  explicit Canvas(Picture& picture) : picture_(picture) {}

  Pen pen;
  Point pen_position;

  void MoveTo(Point p) { pen_position = p; }
  // Draws from the pen position to p and leaves the pen position at p.
  PixelRect LineTo(Point p);
  PixelRect Line(Point from, Point to);
  PixelRect Rectangle(Point a, Point b);

 private:
  // The figure being drawn: one span of columns per row, rows [top_, top_ + n).
  void BeginSpans(std::int64_t top, std::int64_t bottom);
  void AddToSpan(std::int64_t y, std::int64_t left, std::int64_t right);
  void PaintSpans();
  void PaintSpan(std::int64_t y, std::int64_t left, std::int64_t right, ColorValue color,
                 PenMode mode);

  Picture& picture_;
  std::int64_t top_ = 0;
  std::vector<std::int64_t> span_left_, span_right_;
  PixelRect touched_;  // what the figure being drawn has changed so far
};

}  // namespace zorven
