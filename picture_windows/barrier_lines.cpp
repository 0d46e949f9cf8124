// The drawing modes: "DON'T CROSS" barrier lines drawn in EmptyColor, which the fill never
// takes, so a line of any width stops it. FREE DRAW / ERASER strokes along the pointer; the line
// modes show a rubber line (black, not-xor) while the button is held and draw the barrier at the
// release. Each press takes the undo snapshot, so Undo takes back one stroke, line or edge.

#include <QPushButton>
#include <QSlider>

#include "picture_windows/picture_window.h"
#include "shared_state/control_state.h"
#include "toolkit/captions.h"

namespace zorven {

// The states a press moves between, kept in the shared cells and the form:
// - FreeDrawActive: a free-draw stroke is under way, from its press to its release.
// - CheckBox5: a rubber line shows, from a line mode's press to its release (EndRubberLine).
// - CheckBox6: a closed region is under way, from its first press to the press of the double
//   click that ends it; ClosePending then holds until that click's release draws the last edges.
// - CheckBox7: an open region is under way, from its first press to the ending double click.
// A region's presses in between each draw one edge at their release.
void TPictureForm::DrawingPress(ToolMode mode, Point p) {
  switch (mode) {
    case ToolMode::FreeDraw:
      FreeDrawActive = true;
      form1_.TakeUndoSnapshot();
      LastPoint = p;
      break;
    case ToolMode::SingleLine:
      form1_.TakeUndoSnapshot();
      form1_.SetUndoAvailable(true, false);
      StartRubberLine(p);
      LastPoint = p;
      break;
    case ToolMode::ClosedRegions:
      form1_.TakeUndoSnapshot();
      form1_.SetUndoAvailable(true, false);
      if (!form1_.CheckBox6) {
        RegionStart = RegionPoint = p;
        form1_.CheckBox6 = true;
      }
      // The second press of a double click ends the region; its release closes it.
      if (form1_.CheckBox6 && DoubleClicked) {
        form1_.CheckBox6 = false;
        ClosePending = true;
        DoubleClicked = false;
      }
      StartRubberLine(RegionPoint);
      break;
    case ToolMode::OpenRegion:
      // The second press of the ending double click changes nothing that Undo should take back.
      if (!DoubleClicked) {
        form1_.TakeUndoSnapshot();
        form1_.SetUndoAvailable(true, false);
      }
      if (!form1_.CheckBox7) {
        LastPoint = p;
        form1_.CheckBox7 = true;
      }
      if (form1_.CheckBox7 && DoubleClicked) {
        form1_.CheckBox7 = false;
        DoubleClicked = false;
      }
      StartRubberLine(LastPoint);
      break;
    case ToolMode::Pick:
    case ToolMode::WholeImage:
      break;
  }
}

void TPictureForm::DrawingMove(ToolMode mode, Point p) {
  if (mode == ToolMode::FreeDraw) {
    if (!FreeDrawActive) return;
    DrawLine(LastPoint, p);
    LastPoint = p;
  } else if (form1_.CheckBox5) {
    FollowRubberLine(p);
  }
}

void TPictureForm::DrawingRelease(ToolMode mode, Point p) {
  switch (mode) {
    case ToolMode::FreeDraw:
      form1_.SetUndoAvailable(true, false);
      break;
    case ToolMode::SingleLine:
      if (!form1_.CheckBox5) break;
      EndRubberLine();
      DrawLine(LastPoint, p);
      break;
    case ToolMode::ClosedRegions:
      EndRubberLine();
      // The closing release joins the last vertex too: the two clicks of the closing double
      // click may lie on different pixels, and the ring must hold the fill all round.
      if (form1_.CheckBox6 || ClosePending) DrawLine(RegionPoint, p);
      RegionPoint = p;
      if (ClosePending) {
        DrawLine(RegionStart, p);
        ClosePending = false;
      }
      break;
    case ToolMode::OpenRegion:
      if (form1_.CheckBox5) EndRubberLine();
      if (!form1_.CheckBox7) break;
      canvas_.pen.color = EmptyColor;
      canvas_.pen.mode = PenMode::Copy;
      DrawLine(LastPoint, p);
      LastPoint = p;
      break;
    case ToolMode::Pick:
    case ToolMode::WholeImage:
      break;
  }
}

// Nothing is drawn at the start: the first move removes the zero-length line at the anchor.
void TPictureForm::StartRubberLine(Point anchor) {
  canvas_.pen = {0x000000, form1_.TrackBar1->value(), PenMode::NotXor};
  SelAnchor = SelCorner = anchor;
  form1_.CheckBox5 = true;
}

void TPictureForm::FollowRubberLine(Point p) {
  DrawBandLine(SelAnchor, SelCorner, PenMode::NotXor);
  SelCorner = p;
  DrawBandLine(SelAnchor, SelCorner, PenMode::NotXor);
  if (FrameCell()) form1_.Button7->hide();
  form1_.Button7->setText(QString::fromLatin1(kTryAgainOfferCaption));
}

// The last rubber line goes before any barrier is drawn: the release may lie off the last move
// point, and the release that ends a region draws no barrier over it.
void TPictureForm::EndRubberLine() {
  if (form1_.CheckBox5) DrawBandLine(SelAnchor, SelCorner, PenMode::NotXor);
  form1_.CheckBox5 = false;
  canvas_.pen.color = EmptyColor;
  canvas_.pen.mode = PenMode::Copy;
}

void TPictureForm::DrawLine(Point from, Point to) {
  canvas_.MoveTo(from);
  PictureChanged(canvas_.LineTo(to));
}

}  // namespace zorven
