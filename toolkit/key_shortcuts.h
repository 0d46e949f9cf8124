#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

namespace zorven {

// The program's keys, one rule for all of them: a key acts from every window of the program,
// wherever the keyboard focus is, except that a text field with the focus keeps the keys it uses
// itself (IsTextFieldKey: Ctrl+Y typed into the help text does not press Redo, Ctrl+Q there still
// ends the program), and never while its own condition says no (keys that change the pictures
// wait for the end of a mouse press in a picture window).
class KeyShortcuts : public QObject {
 public:
  // Owned by `owner`; its keys live as long as it does.
  explicit KeyShortcuts(QWidget& owner);

  // Runs `action` when one of `keys` is pressed and `may_act` (when given) allows it.
  void Add(const QList<QKeySequence>& keys, const std::function<void()>& action,
           const std::function<bool()>& may_act = {});

 protected:
  // A text field with the focus claims its own keys before any shortcut sees them.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& owner_;
};

// Whether `object` is a field the user types text into.
bool IsTextField(const QObject* object);
// Whether a text field uses `key` itself: typing and moving about (keys without Ctrl, Alt or Meta,
// other than the function keys), and its editing keys Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z, Ctrl+A,
// Ctrl+C, Ctrl+X and Ctrl+V.
bool IsTextFieldKey(const QKeyEvent& key);

}  // namespace zorven
