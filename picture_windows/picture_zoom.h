#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include "engine/zoom/scale.h"

class QScrollArea;
class QWidget;

namespace zorven {

class HandlerGuard;
class PictureImage;
class PictureView;

// The zoom of a picture window: the view's scale changed about a point of the visible area, so
// that the picture pixel under that point stays under it; the steps, fitting the whole picture
// and the fixed scales; Ctrl+wheel about the pointer (the wheel alone scrolls); and the window's
// caption, which names the zoom when it is not 100% ("SOURCE 25%"). The scale stays when a
// picture is opened and when the window is resized.
class PictureZoom : public QObject {
 public:
  PictureZoom(QWidget& window, QString caption, QScrollArea& area, PictureImage& image,
              PictureView& view, HandlerGuard& guard);

  Scale GetScale() const;
  // The largest scale, never above 100%, at which the whole picture fits without scroll bars.
  Scale Fitted() const;

  // `anchor` is a point of the visible area (the scroll area's viewport).
  void ZoomTo(Scale scale, QPoint anchor);
  // `steps` steps in (out, when negative).
  void Step(int steps, QPoint anchor);
  void Fit();

  // Where the keys zoom about: the pointer when it is over the picture, else the middle of the
  // visible area.
  QPoint KeyAnchor() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowCaption();

  QWidget& window_;
  QString caption_;
  QScrollArea& area_;
  PictureImage& image_;
  PictureView& view_;
  HandlerGuard& guard_;
  int wheel_rest_ = 0;  // eighths of a degree turned towards the next step
};

// The caption of a window at a scale: the caption itself at 100%, else followed by the percent.
QString ZoomCaption(const QString& caption, Scale scale);

}  // namespace zorven
