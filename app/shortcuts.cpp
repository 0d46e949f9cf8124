#include "app/shortcuts.h"

#include <QKeySequence>
#include <QList>
#include <QPushButton>

#include "app/control_window.h"
#include "picture_windows/picture_image.h"
#include "picture_windows/result_window.h"
#include "picture_windows/source_window.h"
#include "toolkit/key_shortcuts.h"

namespace zorven {

namespace {

// A drag draws into the pictures until its release: a key that undid, replaced or copied them
// in between would keep the rubber line or frame, or leave it behind.
bool NoPressUnderWay(const TForm1& form) {
  for (const TPictureForm* window :
       std::initializer_list<const TPictureForm*>{form.Form2, form.Form3}) {
    if (window != nullptr && window->Image1->PressUnderWay()) return false;
  }
  return true;
}

}  // namespace

void AddShortcuts(TForm1& form) {
  auto* keys = new KeyShortcuts(form);  // owned by the window
  // click() does nothing on a disabled button and otherwise runs the button's own handler.
  const auto press = [keys](QPushButton* button, const QList<QKeySequence>& sequences,
                            const std::function<bool()>& may_act = {}) {
    keys->Add(
        sequences, [button] { button->click(); }, may_act);
  };
  const auto between_presses = [&form] { return NoPressUnderWay(form); };
  // Fixed keys rather than Qt's standard ones, which differ between platform themes (Quit has
  // none on some).
  press(form.Button4, {QKeySequence(Qt::CTRL | Qt::Key_O)}, between_presses);
  press(form.Button16, {QKeySequence(Qt::CTRL | Qt::Key_Z)}, between_presses);
  press(form.Button17,
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
        between_presses);
  press(form.Button6, {QKeySequence(Qt::CTRL | Qt::Key_C)}, between_presses);
  press(form.Button8, {QKeySequence(Qt::CTRL | Qt::Key_Q)});
  press(form.Button1, {QKeySequence(Qt::Key_F1)});
}

}  // namespace zorven
