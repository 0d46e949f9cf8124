#include "picture_windows/picture_image.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace zorven {
namespace {

QPoint PixelAt(const QMouseEvent* event) {
  const QPointF p = event->position();
  return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
}

// A press while another button is held belongs to the press already under way.
bool OtherButtonHeld(const QMouseEvent* event) {
  return (event->buttons() & ~event->button()) != Qt::NoButton;
}

}  // namespace

PictureImage::PictureImage(const Picture& picture, QWidget* parent)
    : QWidget(parent), picture_(picture) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  SyncToPicture();
}

void PictureImage::SyncToPicture() {
  const QSize size(picture_.Width(), picture_.Height());
  if (this->size() != size) resize(size);
  update();
}

void PictureImage::ShowArea(const PixelRect& area) {
  if (!area.IsEmpty()) update(area.left, area.top, area.width, area.height);
}

void PictureImage::paintEvent(QPaintEvent* event) {
  if (picture_.IsEmpty()) return;
  // The pixels are stored as R, G, B, 0xFF bytes: the picture's own buffer is painted as it is.
  const QImage image(reinterpret_cast<const uchar*>(picture_.Bits()), picture_.Width(),
                     picture_.Height(), static_cast<qsizetype>(picture_.Width()) * 4,
                     QImage::Format_RGBX8888);
  QPainter painter(this);
  const QRect area = event->rect() & image.rect();
  painter.drawImage(area, image, area);
}

void PictureImage::mousePressEvent(QMouseEvent* event) {
  if (OtherButtonHeld(event)) return;
  const QPoint p = PixelAt(event);
  press_button_ = event->button();
  pressed_on_image_ = rect().contains(p);
  in_double_click_ = false;
  emit MouseDown(p.x(), p.y());
}

void PictureImage::mouseDoubleClickEvent(QMouseEvent* event) {
  if (OtherButtonHeld(event)) return;
  const QPoint p = PixelAt(event);
  press_button_ = event->button();
  if (event->button() == Qt::LeftButton) {
    in_double_click_ = true;
    emit DblClick();
  } else {
    pressed_on_image_ = rect().contains(p);
    in_double_click_ = false;
  }
  emit MouseDown(p.x(), p.y());
}

void PictureImage::mouseReleaseEvent(QMouseEvent* event) {
  // The press ends with the last button let go.
  if (event->buttons() != Qt::NoButton) return;
  const QPoint p = PixelAt(event);
  const bool click = press_button_ == Qt::LeftButton && event->button() == Qt::LeftButton &&
                     !in_double_click_ && pressed_on_image_ && rect().contains(p);
  in_double_click_ = false;
  pressed_on_image_ = false;
  press_button_ = Qt::NoButton;
  if (click) emit Click();
  emit MouseUp(p.x(), p.y());
}

void PictureImage::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = PixelAt(event);
  emit MouseMove(p.x(), p.y());
}

}  // namespace zorven
