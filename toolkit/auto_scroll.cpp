/*
 * Gives a window scroll bars when its child controls reach past its right or bottom edge. Events
 * of the window and its controls lead to Update, which measures the controls and sets the bars; a
 * changed bar value leads to ScrollTo, which moves the controls themselves. The shared offset_
 * records how far they are shifted, so that measuring can undo it.
 */
#include "toolkit/auto_scroll.h"

#include <QEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace zorven {

namespace {

QScrollBar* NewBar(Qt::Orientation orientation, QWidget& window) {
  auto* bar = new QScrollBar(orientation, &window);  // owned by the window
  bar->setFocusPolicy(Qt::NoFocus);                  // the keyboard keeps to the controls
  bar->hide();
  return bar;
}

}  // namespace

AutoScroll::AutoScroll(QWidget& window)
    : QObject(&window),
      window_(window),
      horizontal_(NewBar(Qt::Horizontal, window)),
      vertical_(NewBar(Qt::Vertical, window)) {
  for (QScrollBar* bar : {horizontal_, vertical_}) {
    connect(bar, &QScrollBar::valueChanged, this, [this] {
      ScrollTo({horizontal_->value(), vertical_->value()});
    });
  }
  window_.installEventFilter(this);
  // Controls already present send no further ChildAdded, so they get their filter here.
  for (QObject* child : window_.children()) {
    if (IsControl(child)) child->installEventFilter(this);
  }
  Update();
}

// The bars must neither scroll nor count towards the extent, and child windows have positions of
// their own.
bool AutoScroll::IsControl(const QObject* object) const {
  if (!object->isWidgetType() || object == horizontal_ || object == vertical_) return false;
  return !static_cast<const QWidget*>(object)->isWindow();
}

bool AutoScroll::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ChildAdded: {
      QObject* child = static_cast<QChildEvent*>(event)->child();
      if (watched == &window_ && IsControl(child)) child->installEventFilter(this);
      break;
    }
    case QEvent::Move:
      // During ScrollTo some controls still stand at the old offset, so measuring then would give
      // a wrong extent.
      if (!scrolling_) Update();
      break;
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ChildRemoved:
      Update();
      break;
    default:
      break;
  }
  return false;
}

QSize AutoScroll::ControlsExtent() const {
  QSize extent(0, 0);
  for (const QObject* child : window_.children()) {
    if (!IsControl(child)) continue;
    const auto* control = static_cast<const QWidget*>(child);
    // Unlike isVisible, this lets controls count before their window is shown.
    if (control->isHidden()) continue;
    // Back to the unscrolled place: a control at x 210 with offset 40 counts as at 250.
    const QRect placed = control->geometry().translated(offset_);
    extent = extent.expandedTo({placed.x() + placed.width(), placed.y() + placed.height()});
  }
  return extent;
}

void AutoScroll::Update() {
  const QSize extent = ControlsExtent();
  const QSize client = window_.size();
  const int thickness = window_.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window_);
  // Each bar takes room from the other direction, so one may call for the other.
  bool wide = extent.width() > client.width();
  bool tall = extent.height() > client.height();
  // With a window of 200 x 200, bars 16 thick and an extent of 210 x 190, the horizontal bar
  // leaves 184 rows, so the vertical one is needed too.
  tall = tall || (wide && extent.height() > client.height() - thickness);
  wide = wide || (tall && extent.width() > client.width() - thickness);
  const QSize view(client.width() - (tall ? thickness : 0),
                   client.height() - (wide ? thickness : 0));

  horizontal_->setGeometry(0, client.height() - thickness, view.width(), thickness);
  // A shrinking range clamps the value, and the resulting signal makes ScrollTo pull the controls
  // back; a range of 0 returns them to their unscrolled place.
  horizontal_->setRange(0, wide ? extent.width() - view.width() : 0);
  horizontal_->setPageStep(std::max(view.width(), 1));
  horizontal_->setVisible(wide);
  vertical_->setGeometry(client.width() - thickness, 0, thickness, view.height());
  vertical_->setRange(0, tall ? extent.height() - view.height() : 0);
  vertical_->setPageStep(std::max(view.height(), 1));
  vertical_->setVisible(tall);
  for (QScrollBar* bar : {horizontal_, vertical_}) {
    bar->setSingleStep(8);
    bar->raise();
  }
}

void AutoScroll::ScrollTo(QPoint offset) {
  const QPoint by = offset_ - offset;
  if (by.isNull()) return;
  scrolling_ = true;
  offset_ = offset;
  // Hidden controls move too, so they are in place when shown again.
  for (QObject* child : window_.children()) {
    if (IsControl(child)) {
      auto* control = static_cast<QWidget*>(child);
      control->move(control->pos() + by);
    }
  }
  scrolling_ = false;
}

}  // namespace zorven
