#pragma once

#include <QWidget>

#include "toolkit/captions.h"

namespace zorven {

// While it lives, the control window's caption reads "PROCESSING >>>" and, when a window is
// given, that window shows the hourglass; both are restored however the operation ends.
class BusyIndication {
 public:
  BusyIndication(QWidget& control_window, QWidget* cursor_window)
      : control_window_(control_window), cursor_window_(cursor_window) {
    control_window_.setWindowTitle(QString::fromLatin1(kBusyCaption));
    if (cursor_window_ != nullptr) cursor_window_->setCursor(Qt::WaitCursor);
  }
  ~BusyIndication() {
    if (cursor_window_ != nullptr) cursor_window_->unsetCursor();
    control_window_.setWindowTitle(QString::fromLatin1(kControlCaption));
  }
  BusyIndication(const BusyIndication&) = delete;
  BusyIndication& operator=(const BusyIndication&) = delete;

 private:
  QWidget& control_window_;
  QWidget* cursor_window_;
};

}  // namespace zorven
