// The mouse in a picture window: the steps of every press, move and release (pick point, active
// window, erasing the frames, colour readout), then the branch of the tool mode; here also the
// pick mode's rubber-band selection frame with the states of the buttons that act on it.

#include <QGroupBox>
#include <QPushButton>

#include "picture_windows/picture_window.h"
#include "picture_windows/result_window.h"
#include "picture_windows/source_window.h"
#include "shared_state/control_state.h"
#include "toolkit/captions.h"
#include "toolkit/vcl_look.h"

namespace zorven {

void TPictureForm::Image1MouseDown(int x, int y) {
  const Point p{x, y};
  // A region under way belongs to the window of the last press, whose vertices it uses: a press
  // in the other window starts a region of its own there.
  if (form1_.CheckBox9 != IsSource()) form1_.CheckBox6 = form1_.CheckBox7 = false;
  form1_.Button6->setEnabled(false);
  form1_.CheckBox9 = IsSource();
  form1_.SetPickPoint(OutDirection(), p);
  // A press in either window erases the frames of both, before anything else happens.
  form1_.Form2->EraseFrameIfShown();
  form1_.Form3->EraseFrameIfShown();
  switch (const ToolMode mode = form1_.Mode()) {
    case ToolMode::Pick:
      StartSelection(p);
      break;
    case ToolMode::WholeImage:
      break;
    default:
      DrawingPress(mode, p);
  }
}

void TPictureForm::Image1MouseMove(int x, int y) {
  const Point p{x, y};
  ShowColorUnder(x, y);
  switch (const ToolMode mode = form1_.Mode()) {
    case ToolMode::Pick:
      FollowSelection(p);
      break;
    case ToolMode::WholeImage:
      break;
    default:
      DrawingMove(mode, p);
  }
}

void TPictureForm::Image1MouseUp(int x, int y) {
  const Point p{x, y};
  FreeDrawActive = false;
  switch (const ToolMode mode = form1_.Mode()) {
    case ToolMode::Pick:
      EndSelection(p);
      break;
    case ToolMode::WholeImage:
      break;
    default:
      DrawingRelease(mode, p);
  }
}

// What showed only during the drag (the rubber-band frame, the rubber line) is taken out, what
// the press drew stays, and the controls are as after a release that adds nothing: a pick press
// ends as a click without a drag.
void TPictureForm::Image1PressLost() {
  if (RubberBandActive) EndSelection(LastPoint);
  if (FreeDrawActive) {
    FreeDrawActive = false;
    form1_.SetUndoAvailable(true, false);
  }
  if (form1_.CheckBox5) EndRubberLine();
  ClosePending = false;
}

void TPictureForm::Image1Click() {
  if (!DoubleClicked) form1_.TryAgainReset();
}

void TPictureForm::ShowColorUnder(int x, int y) {
  QGroupBox* readout = form1_.GroupBox1;
  if (!picture_.Contains(x, y)) {
    // Off the picture during a drag: no colour to show.
    readout->setTitle(QStringLiteral("CURRENT COLOR"));
    SetBackgroundColor(readout, form1_.Window().palette().color(QPalette::Window));
    return;
  }
  const ColorValue color = picture_.Pixel(x, y);
  if (color == EmptyColor) {
    readout->setTitle(QStringLiteral("CLEAR"));
    SetBackgroundColor(readout, clWhite);
  } else {
    readout->setTitle(QStringLiteral("CURRENT COLOR"));
    SetBackgroundColor(readout, QColor(Red(color), Green(color), Blue(color)));
  }
}

void TPictureForm::StartSelection(Point p) {
  DragCell() = true;
  RubberBandActive = true;
  SelAnchor = SelCorner = LastPoint = p;
}

void TPictureForm::FollowSelection(Point p) {
  if (RubberBandActive) MoveFrameCorner(p);
  if (FrameCell()) form1_.Button7->hide();
  form1_.Button7->setText(QString::fromLatin1(kTryAgainOfferCaption));
}

// One frame at a time: the previous one is drawn over (removed), then the new one.
void TPictureForm::MoveFrameCorner(Point p) {
  DrawBandRect(SelAnchor, SelCorner, PenMode::NotXor);
  SelCorner = p;
  DrawBandRect(SelAnchor, SelCorner, PenMode::NotXor);
}

void TPictureForm::EndSelection(Point p) {
  // A release need not come after a move to its own point: the frame goes there first, so that
  // the frame in the picture is the one the selection, or a release on the press point, stands
  // for.
  if (RubberBandActive && SelCorner != p) MoveFrameCorner(p);
  DragCell() = true;
  FrameCell() = true;
  RubberBandActive = false;
  ReleasePoint = p;
  // A selection is offered: the commands that act on it are enabled, and what would change the
  // pictures under it is not.
  form1_.Button3->setEnabled(true);
  form1_.Button9->setEnabled(true);
  form1_.Button6->setEnabled(true);
  form1_.Button4->setEnabled(false);
  form1_.SetUndoAvailable(false, false);
  if (LastPoint == ReleasePoint) {
    // A click without a drag: no selection after all.
    FrameCell() = false;
    form1_.Button3->setEnabled(false);
    form1_.Button9->setEnabled(false);
    form1_.Button6->setEnabled(false);
    form1_.Button4->setEnabled(true);
    form1_.SetUndoAvailable(true, false);
  } else {
    // Try Again would copy the frame into the snapshots.
    form1_.Button7->hide();
  }
}

}  // namespace zorven
