// The double click: in the pick mode it moves the connected region of the colour under the
// pointer to the other window by the seed fill; in the whole-image mode, every pixel of the
// picture within the depth of that colour.

#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "app/busy_indication.h"
#include "app/control_window.h"
#include "engine/pixel_moves.h"
#include "picture_windows/picture_window.h"

namespace zorven {

void TPictureForm::Image1DblClick() {
  DoubleClicked = true;
  // The first press of the double click left its point in the cells.
  const Point pick{PickXCell().toInt(), PickYCell().toInt()};
  if (form1_.RadioButton1->isChecked()) {
    ExtractBySeedFill(pick);
  } else if (form1_.RadioButton6->isChecked()) {
    ExtractWholeImage(pick);
  }
  form1_.CheckBox5 = false;
  form1_.CheckBox7 = false;
}

void TPictureForm::ExtractBySeedFill(Point pick) {
  canvas_.pen.mode = PenMode::Copy;
  if (picture_.Pixel(pick.X, pick.Y) == EmptyColor) return;
  {
    const BusyIndication busy(form1_, this);
    form1_.TakeUndoSnapshot();
    form1_.RedoSource = form1_.UndoSource;
    form1_.RedoResult = form1_.UndoResult;
    FillCounter().Raise();
  }
  FrameCell() = false;
  form1_.TryAgainOffer();
  DoubleClicked = false;
}

void TPictureForm::ExtractWholeImage(Point pick) {
  canvas_.pen.mode = PenMode::Copy;
  const ColorValue ref = picture_.Pixel(pick.X, pick.Y);
  if (ref == EmptyColor) return;
  const BusyIndication busy(form1_, this);
  form1_.TakeUndoSnapshot();
  form1_.RedoSource = form1_.UndoSource;
  form1_.RedoResult = form1_.UndoResult;
  form1_.SetUndoAvailable(true, false);
  WholeImageMove(picture_, Other().Bitmap(), ref, form1_.Depth1->value());
  form1_.PicturesChanged();
  FrameCell() = false;
  form1_.TryAgainOffer();
}

}  // namespace zorven
