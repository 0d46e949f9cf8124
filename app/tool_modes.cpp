// The tool modes: which one is on, and choosing one.

#include <QRadioButton>

#include "app/control_window.h"

namespace zorven {
namespace {

struct ModeButton {
  QRadioButton* TForm1::*button;
  ToolMode mode;
};
constexpr ModeButton kModeButtons[] = {
    {&TForm1::RadioButton1, ToolMode::Pick},          {&TForm1::RadioButton6, ToolMode::WholeImage},
    {&TForm1::RadioButton2, ToolMode::FreeDraw},      {&TForm1::RadioButton3, ToolMode::SingleLine},
    {&TForm1::RadioButton4, ToolMode::ClosedRegions}, {&TForm1::RadioButton5, ToolMode::OpenRegion},
};

}  // namespace

ToolMode TForm1::Mode() const {
  for (const ModeButton& entry : kModeButtons) {
    if ((this->*entry.button)->isChecked()) return entry.mode;
  }
  // The buttons share one parent, so one of them is always checked.
  return ToolMode::Pick;
}

}  // namespace zorven
