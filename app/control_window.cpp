#include "app/control_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "app/shortcuts.h"
#include "picture_windows/result_window.h"
#include "picture_windows/source_window.h"
#include "toolkit/auto_scroll.h"
#include "toolkit/captions.h"
#include "toolkit/click_label.h"
#include "toolkit/frame_placement.h"
#include "toolkit/vcl_look.h"

namespace zorven {

TForm1::TForm1(Platform& platform, HandlerGuard& guard)
    : QWidget(nullptr, Qt::Tool), ControlState(platform, guard) {
  setWindowTitle(QString::fromLatin1(kControlCaption));
  setFont(WindowFont(11));
  SetTextColor(this, clBlack);
  new FramePlacement(*this, QRect(0, 0, 801, 260));  // owned by this window
  new AutoScroll(*this);                             // owned by this window
  CreateControls();
  SetTabOrder();
  FormCreate();
  ConnectHandlers();
  AddShortcuts(*this);
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
  UndoSource = Picture();
  UndoResult = Picture();
  RedoSource = Picture();
  RedoResult = Picture();
}

void TForm1::SetPictureWindows(TForm2* source, TForm3* result) {
  Form2 = source;
  Form3 = result;
}

// Every handler is connected here, each through the guard. The track bar is connected after its
// start position was set, so that no change event runs while the window is created.
void TForm1::ConnectHandlers() {
  connect(Button1, &QPushButton::clicked, this, guard().Slot(this, &TForm1::Button1Click));
  connect(Label4, &ClickLabel::Clicked, this, guard().Slot(this, &TForm1::Label4Click));
  connect(Button4, &QPushButton::clicked, this, guard().Slot(this, &TForm1::Button4Click));
  connect(Button7, &QPushButton::clicked, this, guard().Slot(this, &TForm1::Button7Click));
  connect(Button16, &QPushButton::clicked, this, guard().Slot(this, &TForm1::Button16Click));
  connect(Button17, &QPushButton::clicked, this, guard().Slot(this, &TForm1::Button17Click));
  connect(Label8, &ClickLabel::Clicked, this, guard().Slot(this, &TForm1::Label8Click));
  connect(Label9, &ClickLabel::Clicked, this, guard().Slot(this, &TForm1::Label9Click));
  // A scroll action of the user runs the change handler even when it leaves the position where
  // it was; one that moves it runs it through valueChanged, as does a change made by code.
  connect(Depth1, &QSlider::actionTriggered, this, [this](int) {
    if (Depth1->sliderPosition() == Depth1->value()) guard().Run([this] { Depth1Change(); });
  });
  connect(Depth1, &QSlider::valueChanged, this, guard().Slot(this, &TForm1::Depth1Change));
  // A press and release on the handle is such an action too, also when it does not move.
  connect(Depth1, &QSlider::sliderReleased, this, guard().Slot(this, &TForm1::Depth1Change));
  ConnectToolModes();
  ConnectCommands();

  SpinEdit1.Bind([this] { SpinEdit1Change(); });
  SpinEdit2.Bind([this] { SpinEdit2Change(); });
  SpinEdit3.Bind([this] { SpinEdit3Change(); });
  SpinEdit4.Bind([this] { SpinEdit4Change(); });
  SpinEdit5.Bind([this] { SpinEdit5Change(); });
}

void TForm1::closeEvent(QCloseEvent* event) {
  guard().Run([this] { FormClose(); });
  event->accept();
  // The control window is a tool window, which Qt does not count as a last window: closing it
  // must end the program itself.
  QCoreApplication::quit();
}

void TForm1::FormClose() {
  UndoSource = Picture();
  UndoResult = Picture();
  RedoSource = Picture();
  RedoResult = Picture();
}

void TForm1::TryAgainReset() {
  Button7->setEnabled(false);
  Button7->hide();
  Button7->setText(QString::fromLatin1(kTryAgainOfferCaption));
}

void TForm1::TryAgainOffer() {
  Button7->show();
  Button7->setEnabled(false);
  Button7->setText(QString::fromLatin1(kTryAgainOfferCaption));
}

void TForm1::TakeUndoSnapshot() {
  UndoSource = Form2->Bitmap();
  UndoResult = Form3->Bitmap();
}

void TForm1::TakeExtractionSnapshots() {
  TakeUndoSnapshot();
  RedoSource = UndoSource;
  RedoResult = UndoResult;
}

TPictureForm& TForm1::WindowFrom(Direction direction) {
  if (direction == Direction::SourceToResult) return *Form2;
  return *Form3;
}

TPictureForm& TForm1::WindowTo(Direction direction) {
  if (direction == Direction::SourceToResult) return *Form3;
  return *Form2;
}

void TForm1::SetUndoAvailable(bool undo, bool redo) {
  Button16->setEnabled(undo);
  Button17->setEnabled(redo);
}

void TForm1::PicturesChanged() {
  Form2->PictureChanged();
  Form3->PictureChanged();
}

void TForm1::SpinEdit1Change() {
  RunSeedFill(Direction::SourceToResult);
}
void TForm1::SpinEdit4Change() {
  RunSeedFill(Direction::ResultToSource);
}

void TForm1::RunSeedFill(Direction direction) {
  Fill.RunSeedFill(direction, Form2->Bitmap(), Form3->Bitmap(), PickPoint(direction),
                   Depth1->value());
  PicturesChanged();
}

}  // namespace zorven
