#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <functional>

class QWidget;

namespace zorven {

// The program's keys, one rule for all of them: a key acts from every window of the program,
// but never while the keyboard focus is in a text field, which keeps every key it is typed
// (Ctrl+Y typed into the help text does not press Redo), and never while its own condition says
// no (keys that change the pictures wait for the end of a mouse press in a picture window).
class KeyShortcuts : public QObject {
 public:
  // Owned by `owner`; its keys live as long as it does.
  explicit KeyShortcuts(QWidget& owner);

  // Runs `action` when one of `keys` is pressed and `may_act` (when given) allows it.
  void Add(const QList<QKeySequence>& keys, const std::function<void()>& action,
           const std::function<bool()>& may_act = {});

 protected:
  // A text field with the focus claims every key before any shortcut sees it.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& owner_;
};

// Whether `object` is a field the user types text into.
bool IsTextField(const QObject* object);

}  // namespace zorven
