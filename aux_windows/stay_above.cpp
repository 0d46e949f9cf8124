#include "aux_windows/stay_above.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace zorven {

StayAbove::StayAbove(QWidget& window) : window_(window) {
  window_.installEventFilter(this);
}

bool StayAbove::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_) {
    // Watch the other windows only while ours is up.
    if (event->type() == QEvent::Show && !watching_) {
      qApp->installEventFilter(this);
      watching_ = true;
    } else if (event->type() == QEvent::Hide && watching_) {
      qApp->removeEventFilter(this);
      watching_ = false;
    }
    return false;
  }
  const auto* other = qobject_cast<QWidget*>(watched);
  if (event->type() == QEvent::Show && other && other->isWindow()) {
    // The other window is mapped after its show event: rise once it is up.
    QTimer::singleShot(0, this, &StayAbove::Rise);
  }
  return false;
}

void StayAbove::Rise() {
  if (!window_.isVisible()) return;
  window_.raise();
  window_.update();  // a raised window is not repainted by itself
  ++rises_;
}

}  // namespace zorven
