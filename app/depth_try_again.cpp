// The DEPTH track bar, its MIN and MAX labels, and Try Again.

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "app/control_window.h"
#include "engine/pixel_moves.h"
#include "picture_windows/result_window.h"
#include "picture_windows/source_window.h"
#include "toolkit/busy_indication.h"
#include "toolkit/captions.h"

namespace zorven {

void TForm1::Depth1Change() {
  Fill.DepthValue = Depth1->value();
  Label12->setText(QString::number(Depth1->value() * 3));
  // A hidden button is armed but stays hidden.
  Button7->setEnabled(true);
  Button7->setText(QString::fromLatin1(kTryAgainArmedCaption));
}

void TForm1::Label8Click() {
  Depth1->setValue(Depth1->minimum());
}
void TForm1::Label9Click() {
  Depth1->setValue(Depth1->maximum());
}

void TForm1::Button7Click() {
  if (RadioButton1->isChecked()) {
    SeedFillTryAgain();
  } else if (RadioButton6->isChecked()) {
    WholeImageTryAgain();
  }
}

// Back to the pair from before the extraction, and the fill again from the same pick point in the
// same direction.
// Undo then returns to the attempt before this one.
void TForm1::SeedFillTryAgain() {
  const BusyIndication busy(*this, nullptr);
  TryAgainOffer();
  TakeUndoSnapshot();
  Form2->AssignPicture(RedoSource);
  Form3->AssignPicture(RedoResult);
  SetUndoAvailable(true, false);
  Form2->GetCanvas().pen.mode = PenMode::Copy;
  Form3->GetCanvas().pen.mode = PenMode::Copy;
  // The fill reads its pick point from the cells, which a press may have moved since.
  SetPickPoint(LastExtraction.direction, LastExtraction.pick);
  SeedFillCounter(LastExtraction.direction).Raise();
}

// Back to the pair from before the extraction, and the whole-image move again with the colour
// at the pick point. Undo then returns to the pair from before the extraction.
void TForm1::WholeImageTryAgain() {
  Form2->GetCanvas().pen.mode = PenMode::Copy;
  Form3->GetCanvas().pen.mode = PenMode::Copy;
  const BusyIndication caption(*this, nullptr);
  TryAgainOffer();
  Form2->AssignPicture(RedoSource);
  Form3->AssignPicture(RedoResult);
  SetUndoAvailable(true, false);
  const auto [direction, pick] = LastExtraction;
  Picture& from = WindowFrom(direction).Bitmap();
  const ColorValue ref = from.Pixel(pick.X, pick.Y);
  if (ref == EmptyColor) return;
  const BusyIndication busy(*this, this);
  TakeUndoSnapshot();
  WholeImageMove(from, WindowTo(direction).Bitmap(), ref, Depth1->value());
  PicturesChanged();
}

}  // namespace zorven
