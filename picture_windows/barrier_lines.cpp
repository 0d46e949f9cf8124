// The drawing modes: "DON'T CROSS" barrier lines drawn in EmptyColor, which no fill crosses.

#include "app/control_window.h"
#include "picture_windows/picture_window.h"

namespace zorven {

void TPictureForm::DrawingPress(ToolMode, Point) {}
void TPictureForm::DrawingMove(ToolMode, Point) {}
void TPictureForm::DrawingRelease(ToolMode, Point) {}

}  // namespace zorven
