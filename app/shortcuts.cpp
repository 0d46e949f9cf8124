#include "app/shortcuts.h"

#include <QKeySequence>
#include <QList>
#include <QPushButton>
#include <QShortcut>

#include "app/control_window.h"

namespace zorven {

namespace {

// Fixed keys rather than Qt's standard ones, which differ between platform themes (Quit has none
// on some).
void AddShortcut(TForm1& form, QPushButton* button, const QList<QKeySequence>& keys) {
  auto* shortcut = new QShortcut(&form);  // owned by the window
  shortcut->setKeys(keys);
  shortcut->setContext(Qt::ApplicationShortcut);
  // click() does nothing on a disabled button and otherwise runs the button's own handler.
  QObject::connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
}

}  // namespace

void AddShortcuts(TForm1& form) {
  AddShortcut(form, form.Button4, {QKeySequence(Qt::CTRL | Qt::Key_O)});
  AddShortcut(form, form.Button16, {QKeySequence(Qt::CTRL | Qt::Key_Z)});
  AddShortcut(form, form.Button17,
              {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  AddShortcut(form, form.Button6, {QKeySequence(Qt::CTRL | Qt::Key_C)});
  AddShortcut(form, form.Button8, {QKeySequence(Qt::CTRL | Qt::Key_Q)});
  AddShortcut(form, form.Button1, {QKeySequence(Qt::Key_F1)});
}

}  // namespace zorven
