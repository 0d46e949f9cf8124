// The command buttons of the control window: the selected rectangle moved, copied or saved
// (through the active picture window's trigger counters), the whole pictures saved, and EXIT.

#include <QPushButton>
#include <QStringList>

#include <algorithm>

#include "app/control_window.h"
#include "app/picture_dialogs.h"
#include "picture_windows/result_window.h"
#include "picture_windows/source_window.h"
#include "toolkit/dialog_filter.h"

namespace zorven {
namespace {

// A file to save: the name, with the chosen entry's extension when typed without one, and the
// format that entry stands for.
struct SaveTarget {
  QString name;
  SaveFormat format;
};

// Returns nullopt when the dialog is cancelled. The dialog needs at least one entry, because the
// chosen index is clamped to the range from 1 to the entry count.
std::optional<SaveTarget> AskSaveTarget(Platform& platform, QWidget* parent,
                                        const PictureDialog& dialog) {
  QStringList extensions;
  for (const SaveEntry& entry : dialog.entries) {
    extensions.append(QString::fromLatin1(entry.default_extension));
  }
  const std::optional<Platform::SaveFileChoice> choice =
      platform.GetSaveFileName(parent, QString::fromLatin1(dialog.filter), extensions);
  if (!choice) return std::nullopt;
  const auto entry_count = static_cast<int>(dialog.entries.size());
  // filter_index counts from 1. With three entries, 2 picks entries[1], while 0 falls back to the
  // first entry and 5 to the last.
  const SaveEntry& entry =
      dialog
          .entries[static_cast<std::size_t>(std::clamp(choice->filter_index, 1, entry_count) - 1)];
  return SaveTarget{
      WithDefaultExtension(choice->name, QString::fromLatin1(entry.default_extension)),
      entry.format};
}

}  // namespace

void TForm1::ConnectCommands() {
  const auto on_click = [this](QPushButton* button, void (TForm1::*handler)()) {
    connect(button, &QPushButton::clicked, this, guard().Slot(this, handler));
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

// The cast gives both branches the common base type; TForm2 and TForm3 alone would not form one
// conditional expression.
TPictureForm& TForm1::ActivePictureForm() {
  return CheckBox9 ? static_cast<TPictureForm&>(*Form2) : *Form3;
}

// The move itself is run by the active picture window's own SpinEdit1, not by this window's
// counter of the same name. The buttons and the drag flag are set first, because raising the
// counter starts the work.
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
  const std::optional<SaveTarget> target = AskSaveTarget(platform(), this, SavePictureDialog1);
  if (!target) return;
  SavePictureDialog1FileName = target->name;
  SavePictureDialog1Format = target->format;
  ActivePictureForm().SpinEdit4.Raise();
}

void TForm1::Button15Click() {
  SaveWholePicture(*Form2, SavePictureDialog1);
}
void TForm1::Button14Click() {
  SaveWholePicture(*Form2, SavePictureDialog2);
}
void TForm1::Button2Click() {
  SaveWholePicture(*Form3, SavePictureDialog1);
}
void TForm1::Button5Click() {
  SaveWholePicture(*Form3, SavePictureDialog2);
}

void TForm1::SaveWholePicture(TPictureForm& window, const PictureDialog& dialog) {
  const std::optional<SaveTarget> target = AskSaveTarget(platform(), this, dialog);
  if (!target) return;
  // A selection frame is not part of the picture, nor of the other one, a soft cut-out's backdrop.
  TPictureForm& other = &window == Form2 ? static_cast<TPictureForm&>(*Form3) : *Form2;
  window.WithoutSelectionFrame([&](const Picture& picture) {
    other.WithoutSelectionFrame([&](const Picture& backdrop) {
      SavePicture(target->name, picture, target->format, backdrop);
    });
  });
}

void TForm1::Button8Click() {
  platform().Terminate();
}

}  // namespace zorven
