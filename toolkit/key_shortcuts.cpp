#include "toolkit/key_shortcuts.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>
#include <algorithm>
#include <iterator>

namespace zorven {

KeyShortcuts::KeyShortcuts(QWidget& owner) : QObject(&owner), owner_(owner) {
  // Qt asks the focused widget about each key (ShortcutOverride) before it looks for a shortcut;
  // watching those questions application-wide covers the text fields of every window.
  qApp->installEventFilter(this);
}

void KeyShortcuts::Add(const QList<QKeySequence>& keys, const std::function<void()>& action,
                       const std::function<bool()>& may_act) {
  auto* shortcut = new QShortcut(&owner_);  // owned by the window
  shortcut->setKeys(keys);
  shortcut->setContext(Qt::ApplicationShortcut);
  connect(shortcut, &QShortcut::activated, this, [action, may_act] {
    if (!may_act || may_act()) action();
  });
}

bool KeyShortcuts::eventFilter(QObject* watched, QEvent* event) {
  // While a modal dialog is open no key of ours acts anyway, and the dialog keeps its own keys.
  if (event->type() != QEvent::ShortcutOverride || !IsTextField(watched) ||
      QApplication::activeModalWidget() != nullptr ||
      !IsTextFieldKey(*static_cast<const QKeyEvent*>(event))) {
    return false;
  }
  // Accepted, the key goes to the field as a plain key press and no shortcut sees it.
  event->accept();
  return true;
}

bool IsTextField(const QObject* object) {
  return qobject_cast<const QLineEdit*>(object) != nullptr ||
         qobject_cast<const QAbstractSpinBox*>(object) != nullptr ||
         qobject_cast<const QTextEdit*>(object) != nullptr ||
         qobject_cast<const QPlainTextEdit*>(object) != nullptr;
}

bool IsTextFieldKey(const QKeyEvent& key) {
  static constexpr QKeyCombination kEditingKeys[] = {
      Qt::CTRL | Qt::Key_Z, Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z,
      Qt::CTRL | Qt::Key_A, Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_X,
      Qt::CTRL | Qt::Key_V};
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    return key.key() < Qt::Key_F1 || key.key() > Qt::Key_F35;
  }
  const QKeyCombination pressed(modifiers, static_cast<Qt::Key>(key.key()));
  return std::find(std::begin(kEditingKeys), std::end(kEditingKeys), pressed) !=
         std::end(kEditingKeys);
}

}  // namespace zorven
