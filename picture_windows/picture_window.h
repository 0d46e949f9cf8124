#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "engine/canvas.h"
#include "engine/picture.h"
#include "engine/pixel_rect.h"
#include "engine/point.h"
#include "engine/seed_fill.h"
#include "engine/zoom/scaled_view.h"
#include "picture_windows/picture_view.h"
#include "shared_state/tool_mode.h"
#include "toolkit/trigger_counter.h"

class QScrollArea;

namespace zorven {

class PictureImage;
class PictureZoom;
class ControlState;

// What tells SOURCE and RESULT apart.
struct PictureWindowKind {
  bool is_source;
  QString caption;
  QRect frame_geometry;  // place and outer size on the screen
};

// A picture window, SOURCE or RESULT: a view of its picture at the window's zoom (100% at
// start) with scroll bars when it is larger than the window, the mouse handling of the pick and
// whole-image modes, the double-click extraction and the selection frame. The two windows are this
// one class; the control window's cells that each reads and writes are chosen by its kind.
class TPictureForm : public QWidget {
 public:
  TPictureForm(ControlState& form1, const PictureWindowKind& kind, Picture picture);
  ~TPictureForm() override;

  bool IsSource() const { return kind_.is_source; }
  // The direction in which this window's pixels leave it.
  Direction OutDirection() const {
    return IsSource() ? Direction::SourceToResult : Direction::ResultToSource;
  }

  // The picture and the pen that draws on it.
  Picture& Bitmap() { return picture_; }
  const Picture& Bitmap() const { return picture_; }
  Canvas& GetCanvas() { return canvas_; }
  // Replaces the picture by a copy of another one; the pen stays as it was.
  void AssignPicture(const Picture& picture);
  // Replaces the picture by a newly loaded one, which comes with a fresh pen.
  void LoadPicture(const Picture& picture);
  // The picture changed: show it anew, at its size.
  void PictureChanged();
  // A drawing changed the pixels of `area` only: show that block anew.
  void PictureChanged(const PixelRect& area);
  // What the window paints of its picture, and its zoom.
  PictureView& View() { return view_; }
  PictureZoom& Zoom() { return *zoom_; }
  // Runs `use` on the picture as it is without the selection frame: the frame is taken out for
  // the call when this window holds one, and drawn back afterwards, also when `use` throws.
  void WithoutSelectionFrame(const std::function<void(const Picture&)>& use);

  PictureImage* Image1;

  TriggerCounter SpinEdit1;  // move the selected rectangle to the other picture
  TriggerCounter SpinEdit2;  // erase this window's selection frame
  TriggerCounter SpinEdit3;  // copy the selected rectangle to the clipboard
  TriggerCounter SpinEdit4;  // save the selected rectangle as a bitmap file

  // Drawing state.
  Point SelAnchor;     // first corner of the selection frame: the press point
  Point SelCorner;     // opposite corner: the latest move point of the drag
  Point LastPoint;     // the press point
  Point ReleasePoint;  // where a drag in the pick mode was released
  Point RegionStart;
  Point RegionPoint;
  bool RubberBandActive = false;  // a rectangle drag is under way
  bool FreeDrawActive = false;
  bool DoubleClicked = false;  // set by a double click, cleared by a pick-mode extraction
  bool ClosePending = false;

  // Handlers of Image1.
  void Image1MouseDown(int x, int y);
  void Image1MouseMove(int x, int y);
  void Image1MouseUp(int x, int y);
  void Image1Click();
  void Image1DblClick();
  // A press that ended without its release (PictureImage::PressLost).
  void Image1PressLost();
  // The pen width of the drawing modes; a rubber line shown is drawn anew at the new width.
  void SetPenWidth(std::int32_t width);
  // Erase trigger: removes the frame drawn last by drawing it once more.
  void SpinEdit2Change();
  // When this window holds a selection frame: erases it and unchecks its frame cell.
  void EraseFrameIfShown();
  // The selected rectangle: moved to the other picture, copied to the clipboard, saved as a
  // bitmap file (the bodies of SpinEdit1Change, SpinEdit3Change and SpinEdit4Change).
  void MoveSelection();
  void CopySelection();
  void SaveSelection();

  // The selection frame and the rubber line, drawn into the picture with the given pen mode.
  void DrawBandRect(Point p1, Point p2, PenMode mode);
  void DrawBandLine(Point p1, Point p2, PenMode mode);

 protected:
  ControlState& form1_;

 private:
  // The control window's cells that differ between the two windows.
  bool& FrameCell();
  bool& DragCell();
  TriggerCounter& UndoSnapshotCounter();
  TPictureForm& Other();

  // The selected block of pixels, without the frame; white where it lies outside the picture.
  Picture SelectedBlock();

  void ShowColorUnder(int x, int y);
  // The pick mode's selection frame.
  void StartSelection(Point p);
  void FollowSelection(Point p);
  void EndSelection(Point p);
  // Redraws the frame from its anchor to `p` in place of the one to its last corner.
  void MoveFrameCorner(Point p);
  // The branches of the drawing modes.
  void DrawingPress(ToolMode mode, Point p);
  void DrawingMove(ToolMode mode, Point p);
  void DrawingRelease(ToolMode mode, Point p);
  // The rubber line of the line modes, from an anchor to the pointer.
  void StartRubberLine(Point anchor);
  void FollowRubberLine(Point p);
  void EndRubberLine();
  // A line with the pen as it is; the pen position ends at `to`.
  void DrawLine(Point from, Point to);
  // The double-click extractions; false when the pick point holds no colour to extract.
  bool ExtractBySeedFill(Point pick);
  bool ExtractWholeImage(Point pick);
  // The 1-pixel lines of the figures that the mouse has drawn into the picture and will take out
  // again: the selection frame, and the rubber line while its press is under way.
  std::vector<Segment> FiguresUnderWay();

  PictureWindowKind kind_;
  Picture picture_;
  Canvas canvas_{picture_};
  PictureView view_{picture_};
  QScrollArea* scroll_area_;
  PictureZoom* zoom_;
};

}  // namespace zorven
