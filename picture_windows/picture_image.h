#pragma once

#include <QPoint>
#include <QWidget>
#include <functional>

#include "engine/pixel_rect.h"

namespace zorven {

class PictureView;

// The image control of a picture window: shows its picture through the window's view from the
// top-left corner, takes the size of the picture at the view's scale, and reports the mouse in
// the classic order that the handlers rely on:
//   press:                        MouseDown
//   release:                      Click (left button, pressed and released on the image, and not
//                                 the release of a double click), then MouseUp
//   second press of a double click: DblClick, then MouseDown
// Other buttons give presses and releases only. A button pressed while another is held starts no
// press of its own: the press under way ends with the release of the last button held, so that
// nothing it drew is left behind. A press whose release will not come ends with PressLost
// instead: its window was hidden, or a modal window blocks it (Qt then gives the release to no
// one). Moves are reported with or without a button.
// Positions are picture pixels (the pixel under the pointer at any scale) and may lie outside the
// picture while a button is held.
class PictureImage : public QWidget {
  Q_OBJECT
 public:
  PictureImage(PictureView& view, QWidget* parent);

  // Takes the size of the picture at the view's scale and repaints it: called whenever the
  // picture or the scale changed.
  void SyncToPicture();
  // Repaints only the screen block that shows the pixels a drawing changed.
  void ShowArea(const PixelRect& area);
  // A mouse button was pressed on the image and not all buttons are released yet.
  bool PressUnderWay() const { return press_button_ != Qt::NoButton; }
  // Ends the press under way without a release, reported by PressLost; its later moves are
  // reported as moves without a button and its release not at all.
  void EndPress();

 signals:
  void MouseDown(int x, int y);
  void MouseMove(int x, int y);
  void MouseUp(int x, int y);
  void Click();
  void DblClick();
  void PressLost();
  // A paint ran out of memory: what it was to paint shows the window's colour.
  void PaintOutOfMemory();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QPoint PixelAt(const QMouseEvent* event) const;
  // Runs `report`, which emits the signals of one mouse event. A press lost meanwhile (a handler
  // showed a message box) is reported after them, so that it ends what they started.
  void Report(const std::function<void()>& report);

  PictureView& view_;
  Qt::MouseButton press_button_ = Qt::NoButton;  // the button of the press under way, if any
  bool pressed_on_image_ = false;
  bool in_double_click_ = false;
  bool reporting_ = false;
  bool lost_during_report_ = false;
};

}  // namespace zorven
