// The command buttons of the control window: the selected rectangle moved, copied or saved
// (through the active picture window's trigger counters), the whole pictures saved, and EXIT.

#include <QPushButton>

#include "app/control_window.h"
#include "app/picture_dialogs.h"
#include "picture_windows/result_window.h"
#include "picture_windows/source_window.h"
#include "toolkit/dialog_filter.h"

namespace zorven {
namespace {

std::optional<QString> AskSaveFileName(Platform& platform, QWidget* parent,
                                       const PictureDialog& dialog) {
  const QString extension = QString::fromLatin1(dialog.default_extension);
  const std::optional<QString> name =
      platform.GetSaveFileName(parent, QString::fromLatin1(dialog.filter), extension);
  if (!name) return std::nullopt;
  return WithDefaultExtension(*name, extension);
}

}  // namespace

void TForm1::ConnectCommands() {
  const auto on_click = [this](QPushButton* button, void (TForm1::*handler)()) {
    connect(button, &QPushButton::clicked, this, guard_.Slot(this, handler));
  };
  on_click(Button3, &TForm1::Button3Click);
  on_click(Button6, &TForm1::Button6Click);
  on_click(Button9, &TForm1::Button9Click);
  on_click(Button15, &TForm1::Button15Click);
  on_click(Button14, &TForm1::Button14Click);
  on_click(Button2, &TForm1::Button2Click);
  on_click(Button5, &TForm1::Button5Click);
  on_click(Button8, &TForm1::Button8Click);
}

TPictureForm& TForm1::ActivePictureForm() {
  return CheckBox9 ? static_cast<TPictureForm&>(*Form2) : *Form3;
}

void TForm1::Button3Click() {
  TryAgainReset();
  Button6->setEnabled(false);
  (CheckBox9 ? CheckBox4 : CheckBox8) = false;
  Button4->setEnabled(true);
  Button16->setEnabled(true);
  ActivePictureForm().SpinEdit1.Raise();
}

void TForm1::Button6Click() {
  ActivePictureForm().SpinEdit3.Raise();
}

void TForm1::Button9Click() {
  const std::optional<QString> name = AskSaveFileName(platform_, this, SavePictureDialog1);
  if (!name) return;
  SavePictureDialog1FileName = *name;
  ActivePictureForm().SpinEdit4.Raise();
}

void TForm1::Button15Click() {
  SaveWholePicture(*Form2, PictureFormat::Bmp);
}
void TForm1::Button14Click() {
  SaveWholePicture(*Form2, PictureFormat::Jpeg);
}
void TForm1::Button2Click() {
  SaveWholePicture(*Form3, PictureFormat::Bmp);
}
void TForm1::Button5Click() {
  SaveWholePicture(*Form3, PictureFormat::Jpeg);
}

void TForm1::SaveWholePicture(TPictureForm& window, PictureFormat format) {
  const PictureDialog& dialog =
      format == PictureFormat::Bmp ? SavePictureDialog1 : SavePictureDialog2;
  const std::optional<QString> name = AskSaveFileName(platform_, this, dialog);
  if (!name) return;
  // A selection frame is not part of the picture.
  window.WithoutSelectionFrame(
      [&](const Picture& picture) { WritePictureFile(*name, picture, format); });
}

void TForm1::Button8Click() {
  platform_.Terminate();
}

}  // namespace zorven
