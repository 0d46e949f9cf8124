/*
 * Changes the view's scale while the picture pixel under an anchor point stays where it is. Step
 * and Fit work out a scale and hand it to ZoomTo, which limits it, resizes the image control,
 * scrolls to match and rewrites the window title. Ctrl+wheel events enter through the event filter
 * on the viewport and go on to Step.
 */
#include "picture_windows/picture_zoom.h"

#include <QApplication>
#include <QCursor>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <limits>

#include "engine/zoom/zoom_steps.h"
#include "picture_windows/picture_image.h"
#include "picture_windows/picture_view.h"
#include "toolkit/handler_guard.h"

namespace zorven {
namespace {

// A wheel turns in steps of 15 degrees, reported in eighths of a degree.
constexpr int kWheelStep = 120;

// Takes 64 bits because a position scaled up may exceed an int; a negative one becomes 0.
void ScrollTo(QScrollBar* bar, std::int64_t value) {
  bar->setValue(
      static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max())));
}

// Everything visible is painted anew after a change of scale, so moving the image control
// need not first move its old pixels on the screen, which Qt does for an opaque one.
class NoPixelsMoved {
 public:
  explicit NoPixelsMoved(QWidget& image) : image_(image) {
    image_.setAttribute(Qt::WA_OpaquePaintEvent, false);
  }
  ~NoPixelsMoved() { image_.setAttribute(Qt::WA_OpaquePaintEvent, true); }
  NoPixelsMoved(const NoPixelsMoved&) = delete;
  NoPixelsMoved& operator=(const NoPixelsMoved&) = delete;

 private:
  QWidget& image_;
};

}  // namespace

PictureZoom::PictureZoom(QWidget& window, QString caption, QScrollArea& area, PictureImage& image,
                         PictureView& view, HandlerGuard& guard)
    : QObject(&window),
      window_(window),
      caption_(std::move(caption)),
      area_(area),
      image_(image),
      view_(view),
      guard_(guard) {
  area_.viewport()->installEventFilter(this);
}

Scale PictureZoom::GetScale() const {
  return view_.GetScale();
}

Scale PictureZoom::Fitted() const {
  const QSize picture = view_.PictureSize();
  // The viewport's size with the scroll bars hidden, so the fit is the same whether or not they
  // show now.
  const QSize visible = area_.maximumViewportSize();
  return FittedScale(picture.width(), picture.height(), visible.width(), visible.height());
}

void PictureZoom::ZoomTo(Scale scale, QPoint anchor) {
  const Scale from = view_.GetScale();
  scale = std::clamp(scale, kSmallestScale, kLargestZoom);
  // Compared after the clamp, so stepping further at either limit leaves the scroll position
  // alone.
  if (scale == from) return;
  QScrollBar* across = area_.horizontalScrollBar();
  QScrollBar* down = area_.verticalScrollBar();
  // Both positions are worked out before the image is resized, since the scroll bars may change
  // their values with their range.
  const std::int64_t x = ScrollKeepingPixel(across->value(), anchor.x(), from, scale);
  const std::int64_t y = ScrollKeepingPixel(down->value(), anchor.y(), from, scale);
  {
    const NoPixelsMoved repainted_whole(image_);
    view_.SetScale(scale);
    image_.SyncToPicture();  // the scroll bars take the new size at once
    // A scroll bar cuts values to its range, so this follows the resize; before it, zooming in
    // could stop at the old maximum.
    ScrollTo(across, x);
    ScrollTo(down, y);
  }
  ShowCaption();
}

void PictureZoom::Step(int steps, QPoint anchor) {
  ZoomTo(ZoomStep(view_.GetScale(), Fitted(), steps), anchor);
}

void PictureZoom::Fit() {
  ZoomTo(Fitted(), area_.viewport()->rect().center());
}

QPoint PictureZoom::KeyAnchor() const {
  const QPoint pointer = QCursor::pos();
  if (QApplication::widgetAt(pointer) == &image_) return area_.viewport()->mapFromGlobal(pointer);
  return area_.viewport()->rect().center();
}

bool PictureZoom::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Wheel) return QObject::eventFilter(watched, event);
  const auto* wheel = static_cast<QWheelEvent*>(event);
  if (!(wheel->modifiers() & Qt::ControlModifier)) return false;  // the wheel alone scrolls
  const QPoint delta = wheel->angleDelta();
  // Fine wheels send parts of a step: three turns of 50 add up to 150, which makes one step and
  // leaves 30. Division truncates towards zero, so -150 likewise gives -1 and leaves -30.
  wheel_rest_ += delta.y() != 0 ? delta.y() : delta.x();
  const int steps = wheel_rest_ / kWheelStep;
  wheel_rest_ -= steps * kWheelStep;
  if (steps != 0) {
    const QPoint anchor = wheel->position().toPoint();
    guard_.Run([&] { Step(steps, anchor); });
  }
  // Taken even when no step is complete, or the picture would scroll while Ctrl is held.
  return true;
}

void PictureZoom::ShowCaption() {
  window_.setWindowTitle(ZoomCaption(caption_, view_.GetScale()));
}

QString ZoomCaption(const QString& caption, Scale scale) {
  if (scale.IsOne()) return caption;
  QString digits;
  if (100 * scale.Num() % scale.Den() == 0) {
    digits = QString::number(100 * scale.Num() / scale.Den());
  } else {
    // A fitted scale: three significant digits (26.7%, 6.25%), more where they would read 100.
    for (int precision = 3; precision <= 6; ++precision) {
      // For 99.96 percent, three digits read 100, so a fourth is tried and gives 99.96.
      digits = QString::number(100.0 * scale.ToDouble(), 'g', precision);
      if (digits != QStringLiteral("100")) break;
    }
  }
  return caption + QLatin1Char(' ') + digits + QLatin1Char('%');
}

}  // namespace zorven
