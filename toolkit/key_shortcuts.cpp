#include "toolkit/key_shortcuts.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>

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
      QApplication::activeModalWidget() != nullptr) {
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

}  // namespace zorven
