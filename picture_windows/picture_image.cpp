/*
 * Turns Qt's mouse events into signals in picture pixels and paints the picture through the view.
 * A press is under way while press_button_ holds a button: the press handlers set it, and the
 * release or EndPress clears it, whichever comes first, so that one press cannot end twice. The
 * mouse handlers emit inside Report, which holds back a loss that occurs while the receivers run.
 */
#include "picture_windows/picture_image.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <exception>
#include <new>
#include <utility>

#include "picture_windows/picture_view.h"

namespace zorven {
namespace {

// A press while another button is held belongs to the press already under way.
bool OtherButtonHeld(const QMouseEvent* event) {
  // buttons() already includes the button just pressed, so it is masked out: right pressed while
  // left is held leaves left, which gives true.
  return (event->buttons() & ~event->button()) != Qt::NoButton;
}

}  // namespace

PictureImage::PictureImage(PictureView& view, QWidget* parent) : QWidget(parent), view_(view) {
  setMouseTracking(true);
  // Qt no longer clears the background first, so a paint that fails must fill its area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  SyncToPicture();
}

void PictureImage::SyncToPicture() {
  const QSize size = view_.DisplaySize();
  if (this->size() != size) resize(size);
  update();
}

void PictureImage::ShowArea(const PixelRect& area) {
  const QRect screen = view_.ScreenRectOf(area);
  if (!screen.isEmpty()) update(screen);
}

void PictureImage::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // A paint cannot show a message: without memory for a reduced copy the area shows the window's
  // colour until the next paint, and whoever can give memory back is told.
  try {
    view_.Paint(painter, event->region());
  } catch (const std::bad_alloc&) {
    painter.fillRect(event->rect(), palette().window());
    emit PaintOutOfMemory();
  } catch (const std::exception&) {
    painter.fillRect(event->rect(), palette().window());
  }
}

QPoint PictureImage::PixelAt(const QMouseEvent* event) const {
  return view_.PixelAt(event->position());
}

void PictureImage::mousePressEvent(QMouseEvent* event) {
  if (OtherButtonHeld(event)) return;
  const QPoint p = PixelAt(event);
  press_button_ = event->button();
  pressed_on_image_ = view_.OnPicture(p);
  in_double_click_ = false;
  Report([&] { emit MouseDown(p.x(), p.y()); });
}

void PictureImage::mouseDoubleClickEvent(QMouseEvent* event) {
  if (OtherButtonHeld(event)) return;
  const QPoint p = PixelAt(event);
  press_button_ = event->button();
  // Qt sends this event in place of the second press, so the press state is set up here as well.
  const bool double_click = event->button() == Qt::LeftButton;
  in_double_click_ = double_click;
  if (!double_click) pressed_on_image_ = view_.OnPicture(p);
  Report([&] {
    if (double_click) emit DblClick();
    emit MouseDown(p.x(), p.y());
  });
}

void PictureImage::mouseReleaseEvent(QMouseEvent* event) {
  // The press ends with the last button let go; one that ended without it has no release.
  if (!PressUnderWay() || event->buttons() != Qt::NoButton) return;
  const QPoint p = PixelAt(event);
  // Both ends must be the left button: left and right held, left let go first, ends with right and
  // gives no click.
  const bool click = press_button_ == Qt::LeftButton && event->button() == Qt::LeftButton &&
                     !in_double_click_ && pressed_on_image_ && view_.OnPicture(p);
  in_double_click_ = false;
  pressed_on_image_ = false;
  // Cleared before the signals, so that their receivers see no press under way and EndPress does
  // nothing there.
  press_button_ = Qt::NoButton;
  Report([&] {
    if (click) emit Click();
    emit MouseUp(p.x(), p.y());
  });
}

void PictureImage::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = PixelAt(event);
  Report([&] { emit MouseMove(p.x(), p.y()); });
}

void PictureImage::hideEvent(QHideEvent* event) {
  EndPress();
  QWidget::hideEvent(event);
}

bool PictureImage::event(QEvent* event) {
  if (event->type() == QEvent::WindowBlocked) EndPress();
  return QWidget::event(event);
}

void PictureImage::EndPress() {
  if (!PressUnderWay()) return;
  press_button_ = Qt::NoButton;
  pressed_on_image_ = false;
  in_double_click_ = false;
  if (reporting_) {
    lost_during_report_ = true;
  } else {
    emit PressLost();
  }
}

void PictureImage::Report(const std::function<void()>& report) {
  // A handler that runs an event loop can bring a nested call; only the outermost one sees false
  // here and reports the loss.
  const bool outer = std::exchange(reporting_, true);
  report();
  reporting_ = outer;
  if (!outer && std::exchange(lost_during_report_, false)) emit PressLost();
}

}  // namespace zorven
