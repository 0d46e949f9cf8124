#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>

class QScrollBar;
class QWidget;

namespace zorven {

// Scrolls a window's client area when its controls reach beyond it: a scroll bar shows along
// the right or the bottom edge only while the window is narrower or lower than the extent of its
// shown controls (their right and bottom edges; a control placed left of or above the client
// area stays cut off), and scrolling moves the controls. Scrolled back to the start, every
// control is where it was placed.
class AutoScroll : public QObject {
 public:
  // Owned by `window`; follows the controls it has and gets.
  explicit AutoScroll(QWidget& window);

  QScrollBar* HorizontalBar() const { return horizontal_; }
  QScrollBar* VerticalBar() const { return vertical_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool IsControl(const QObject* object) const;
  // The right and bottom edges of the shown controls, as placed before any scrolling.
  QSize ControlsExtent() const;
  // Shows the bars the window needs now and sets their ranges.
  void Update();
  void ScrollTo(QPoint offset);

  QWidget& window_;
  QScrollBar* horizontal_;
  QScrollBar* vertical_;
  QPoint offset_;           // how far the controls are scrolled from their places
  bool scrolling_ = false;  // the controls move because of a scroll, not of their own accord
};

}  // namespace zorven
