#pragma once

#include <QObject>
#include <QRect>

class QWidget;

namespace zorven {

// Places a top-level window so that its frame, caption bar included, covers the given rectangle
// of the screen. The frame's size is known only once the window system has framed the window
// (with a window manager, some time after it is shown), so the client area is shrunk to fit
// then, once; without a frame the client area is the rectangle.
class FramePlacement : public QObject {
 public:
  FramePlacement(QWidget& window, QRect frame);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FitToFrame();

  QWidget& window_;
  QRect frame_;
  bool fitted_ = false;
};

}  // namespace zorven
