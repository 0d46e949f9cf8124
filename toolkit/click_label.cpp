/*
 * Pairs a left press with its release through pressed_ and emits Clicked once for the pair.
 */
#include "toolkit/click_label.h"

#include <QMouseEvent>

namespace zorven {

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setTextFormat(Qt::PlainText);
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
  // Pressing another button while the left one is held cancels the pending click.
  pressed_ = event->button() == Qt::LeftButton;
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent*) {
  pressed_ = false;
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click) emit Clicked();
}

}  // namespace zorven
