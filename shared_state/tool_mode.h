#pragma once

namespace zorven {

// What the mouse does in SOURCE and RESULT: the checked one of the six mode buttons.
enum class ToolMode {
  Pick,           // double click extracts a region, a drag selects a rectangle
  WholeImage,     // double click moves every similar pixel of the picture
  FreeDraw,       // FREE DRAW / ERASER
  SingleLine,     // one straight barrier line per drag
  ClosedRegions,  // a polygon closed by a double click
  OpenRegion,     // a polyline ended by a double click
};

// The four modes that draw barrier lines.
constexpr bool IsDrawingMode(ToolMode mode) {
  return mode != ToolMode::Pick && mode != ToolMode::WholeImage;
}

// The three of them that show a rubber line while the button is held.
constexpr bool IsLineMode(ToolMode mode) {
  return IsDrawingMode(mode) && mode != ToolMode::FreeDraw;
}

}  // namespace zorven
