#pragma once

#include <QObject>
#include <QWidget>

namespace zorven {

// Keeps a window above the program's other windows where no window manager does: while it is
// visible, any other window of ours that is shown makes it rise again. The stays-on-top hint
// does this under a window manager; on a bare X server a window shown later simply covers it.
class StayAbove : public QObject {
  Q_OBJECT

 public:
  explicit StayAbove(QWidget& window);

  // How many times the window rose over another one (for tests).
  int Rises() const { return rises_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Rise();

  QWidget& window_;
  bool watching_ = false;
  int rises_ = 0;
};

}  // namespace zorven
