// The double click: in the pick mode it moves the connected region of the colour under the
// pointer to the other window by the seed fill; in the whole-image mode, every pixel of the
// picture within the depth of that colour.

#include <QSlider>

#include "engine/pixel_moves.h"
#include "picture_windows/picture_window.h"
#include "shared_state/control_state.h"
#include "toolkit/busy_indication.h"

namespace zorven {

void TPictureForm::Image1DblClick() {
  DoubleClicked = true;
  // The first press of the double click left its point in the cells.
  const Point pick = form1_.PickPoint(OutDirection());
  const ToolMode mode = form1_.Mode();
  if (!IsDrawingMode(mode)) {
    // A frame left by the first click, if it moved, would change the pick colour and reach the
    // snapshots, where nothing could remove it.
    EraseFrameIfShown();
    // On an emptied pixel the double click ends here: a region under way stays under way.
    const bool extracted =
        mode == ToolMode::Pick ? ExtractBySeedFill(pick) : ExtractWholeImage(pick);
    if (!extracted) return;
  }
  form1_.CheckBox5 = false;
  form1_.CheckBox7 = false;
}

bool TPictureForm::ExtractBySeedFill(Point pick) {
  canvas_.pen.mode = PenMode::Copy;
  if (picture_.Pixel(pick.X, pick.Y) == EmptyColor) return false;
  form1_.LastExtraction = {OutDirection(), pick};
  {
    const BusyIndication busy(form1_.Window(), this);
    form1_.TakeExtractionSnapshots();
    form1_.SeedFillCounter(OutDirection()).Raise();
  }
  FrameCell() = false;
  form1_.TryAgainOffer();
  DoubleClicked = false;
  return true;
}

bool TPictureForm::ExtractWholeImage(Point pick) {
  canvas_.pen.mode = PenMode::Copy;
  const ColorValue ref = picture_.Pixel(pick.X, pick.Y);
  if (ref == EmptyColor) return false;
  form1_.LastExtraction = {OutDirection(), pick};
  const BusyIndication busy(form1_.Window(), this);
  form1_.TakeExtractionSnapshots();
  form1_.SetUndoAvailable(true, false);
  WholeImageMove(picture_, Other().Bitmap(), ref, form1_.Depth1->value());
  form1_.PicturesChanged();
  FrameCell() = false;
  form1_.TryAgainOffer();
  return true;
}

}  // namespace zorven
