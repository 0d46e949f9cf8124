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

void PictureImage::RepaintArea(const QRect& area) {
  update(area);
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
  const QPoint p = PixelAt(event);
  pressed_on_image_ = rect().contains(p);
  in_double_click_ = false;
  emit MouseDown(p.x(), p.y());
}

void PictureImage::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint p = PixelAt(event);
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
  const QPoint p = PixelAt(event);
  const bool click = event->button() == Qt::LeftButton && !in_double_click_ && pressed_on_image_ &&
                     rect().contains(p);
  in_double_click_ = false;
  pressed_on_image_ = false;
  if (click) emit Click();
  emit MouseUp(p.x(), p.y());
}

void PictureImage::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = PixelAt(event);
  emit MouseMove(p.x(), p.y());
}

}  // namespace zorven
