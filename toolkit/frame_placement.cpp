/*
 * Gives the window the whole rectangle first, then watches its events until frame margins appear
 * and corrects the size once.
 */
#include "toolkit/frame_placement.h"

#include <QEvent>
#include <QWidget>

namespace zorven {

FramePlacement::FramePlacement(QWidget& window, QRect frame)
    : QObject(&window), window_(window), frame_(frame) {
  window_.move(frame_.topLeft());  // where a frame is drawn, this places the frame's corner
  window_.resize(frame_.size());
  window_.installEventFilter(this);
}

bool FramePlacement::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (!fitted_ && watched == &window_ &&
      (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize)) {
    FitToFrame();
  }
  return false;
}

void FramePlacement::FitToFrame() {
  const QSize margins = window_.frameGeometry().size() - window_.size();
  if (margins.width() <= 0 && margins.height() <= 0) return;
  // Set before the calls below, whose own resize and move events come back through the filter.
  fitted_ = true;
  // For a 400x300 frame, margins of 8x30 leave 392x270.
  window_.resize(frame_.size() - margins);
  window_.move(frame_.topLeft());
}

}  // namespace zorven
