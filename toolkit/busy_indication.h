#pragma once

#include <QVariant>
#include <QWidget>

#include "toolkit/captions.h"

namespace zorven {

// While it lives, the control window's caption reads "PROCESSING >>>" and, when a window is
// given, that window shows the hourglass; both are restored however the operation ends. A save
// running in the background may overlap an operation: the caption comes back only when the
// last indication of the control window ends.
class BusyIndication {
 public:
  BusyIndication(QWidget& control_window, QWidget* cursor_window)
      : control_window_(control_window), cursor_window_(cursor_window) {
    ChangeCount(+1);
    control_window_.setWindowTitle(QString::fromLatin1(kBusyCaption));
    if (cursor_window_ != nullptr) cursor_window_->setCursor(Qt::WaitCursor);
  }
  ~BusyIndication() {
    if (cursor_window_ != nullptr) cursor_window_->unsetCursor();
    if (ChangeCount(-1) == 0) {
      control_window_.setWindowTitle(QString::fromLatin1(kControlCaption));
    }
  }
  BusyIndication(const BusyIndication&) = delete;
  BusyIndication& operator=(const BusyIndication&) = delete;

 private:
  // How many indications the control window shows now, kept on the window itself.
  int ChangeCount(int by) {
    static constexpr char kCount[] = "zorvenBusyIndications";
    const int count = control_window_.property(kCount).toInt() + by;
    control_window_.setProperty(kCount, count);
    return count;
  }

  QWidget& control_window_;
  QWidget* cursor_window_;
};

}  // namespace zorven
