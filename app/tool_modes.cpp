// The tool modes: which one is on, choosing one (the resets and the pens of each mode), and the
// pen-width track bar of the drawing modes.

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "app/control_window.h"
#include "picture_windows/picture_image.h"
#include "picture_windows/result_window.h"
#include "picture_windows/source_window.h"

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

constexpr ColorValue kBlack = 0x000000;

// A mode's pen settings for one picture. OPEN REGION keeps the pens as they are: its rubber line
// and edges set their own at each press and release.
void ApplyModePen(ToolMode mode, Pen& pen, bool source, std::int32_t track_bar_width) {
  switch (mode) {
    case ToolMode::Pick:
      pen = {kBlack, 1, PenMode::NotXor};
      break;
    case ToolMode::WholeImage:
      pen.color = kBlack;
      pen.mode = PenMode::NotXor;
      if (source) pen.width = 1;
      break;
    case ToolMode::FreeDraw:
    case ToolMode::ClosedRegions:
      pen = {EmptyColor, track_bar_width, PenMode::Copy};
      break;
    case ToolMode::SingleLine:
      pen = {kBlack, track_bar_width, PenMode::NotXor};
      break;
    case ToolMode::OpenRegion:
      break;
  }
}

}  // namespace

ToolMode TForm1::Mode() const {
  for (const ModeButton& entry : kModeButtons) {
    if ((this->*entry.button)->isChecked()) return entry.mode;
  }
  // The buttons share one parent, so one of them is always checked.
  return ToolMode::Pick;
}

// A mode button reports only when it becomes checked: a click on the mode already chosen, and
// the check it starts with, run nothing.
void TForm1::ConnectToolModes() {
  for (const ModeButton& entry : kModeButtons) {
    const ToolMode mode = entry.mode;
    connect(this->*entry.button, &QRadioButton::toggled, this, [this, mode](bool checked) {
      if (checked) guard().Run([this, mode] { RadioButtonClick(mode); });
    });
  }
  connect(TrackBar1, &QSlider::valueChanged, this, guard().Slot(this, &TForm1::TrackBar1Change));
}

void TForm1::RadioButtonClick(ToolMode mode) {
  // A press under way ends here: its moves and release belong to the mode it was made in, and
  // what it shows for the drag is erased with the pen it was drawn with.
  Form2->Image1->EndPress();
  Form3->Image1->EndPress();
  TryAgainReset();
  // Whatever was under way is abandoned; what it drew stays.
  CheckBox6 = false;
  CheckBox7 = false;
  CheckBox4 = false;
  if (IsLineMode(mode)) CheckBox5 = false;
  if (IsDrawingMode(mode)) CheckBox8 = false;
  // A double click or a closing press left in either window belongs to the mode it was made in:
  // the new mode's first press starts afresh.
  for (TPictureForm* window : std::initializer_list<TPictureForm*>{Form2, Form3}) {
    window->DoubleClicked = false;
    window->ClosePending = false;
  }
  Button4->setEnabled(true);
  Button3->setEnabled(false);
  Button6->setEnabled(false);
  Button9->setEnabled(false);
  // Each frame is erased with the pen it was drawn with, so before that picture's pen changes.
  Form2->EraseFrameIfShown();
  for (QWidget* control : std::initializer_list<QWidget*>{TrackBar1, Label3, Label5}) {
    control->setVisible(IsDrawingMode(mode));
  }
  ApplyModePen(mode, Form2->GetCanvas().pen, true, TrackBar1->value());
  Form3->EraseFrameIfShown();
  ApplyModePen(mode, Form3->GetCanvas().pen, false, TrackBar1->value());
}

void TForm1::TrackBar1Change() {
  Label5->setText(QString::number(TrackBar1->value()));
  Form2->SetPenWidth(TrackBar1->value());
  Form3->SetPenWidth(TrackBar1->value());
}

}  // namespace zorven
