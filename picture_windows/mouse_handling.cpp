// The mouse in a picture window: pick point, active window, colour readout and, in the pick mode,
// the rubber-band selection frame with the states of the buttons that act on it.

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "app/captions.h"
#include "app/control_window.h"
#include "app/vcl_look.h"
#include "picture_windows/picture_window.h"
#include "picture_windows/result_window.h"
#include "picture_windows/source_window.h"

namespace zorven {

void TPictureForm::Image1MouseDown(int x, int y) {
  form1_.Button6->setEnabled(false);
  form1_.CheckBox9 = IsSource();
  PickXCell() = QString::number(x);
  PickYCell() = QString::number(y);
  // A press in either window erases the frames of both, before anything else happens.
  if (form1_.CheckBox3) {
    form1_.Form2->SpinEdit2.Raise();
    form1_.CheckBox3 = false;
  }
  if (form1_.CheckBox2) {
    form1_.Form3->SpinEdit2.Raise();
    form1_.CheckBox2 = false;
  }
  if (form1_.RadioButton1->isChecked()) {
    DragCell() = true;
    RubberBandActive = true;
    SelAnchor = SelCorner = LastPoint = Point{x, y};
  }
}

void TPictureForm::Image1MouseMove(int x, int y) {
  ShowColorUnder(x, y);
  if (form1_.RadioButton1->isChecked()) {
    if (RubberBandActive) {
      // One frame at a time: the previous one is drawn over (removed), then the new one.
      DrawBandRect(SelAnchor, SelCorner, PenMode::NotXor);
      SelCorner = Point{x, y};
      DrawBandRect(SelAnchor, SelCorner, PenMode::NotXor);
    }
    if (FrameCell()) form1_.Button7->hide();
    form1_.Button7->setText(QString::fromLatin1(kTryAgainOfferCaption));
  }
}

void TPictureForm::ShowColorUnder(int x, int y) {
  QGroupBox* readout = form1_.GroupBox1;
  if (!picture_.Contains(x, y)) {
    // Off the picture during a drag: no colour to show.
    readout->setTitle(QStringLiteral("CURRENT COLOR"));
    SetBackgroundColor(readout, form1_.palette().color(QPalette::Window));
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

void TPictureForm::Image1MouseUp(int x, int y) {
  FreeDrawActive = false;
  if (!form1_.RadioButton1->isChecked()) return;
  DragCell() = true;
  FrameCell() = true;
  RubberBandActive = false;
  ReleasePoint = Point{x, y};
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
  }
}

void TPictureForm::Image1Click() {
  if (!DoubleClicked) form1_.TryAgainReset();
}

}  // namespace zorven
