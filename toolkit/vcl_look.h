#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QWidget>
#include <utility>

// The look of the classic controls in Qt terms: the window font and its sizes, the named colours
// and placing a control at a fixed place in its parent.

namespace zorven {

inline const QColor clWhite{255, 255, 255};
inline const QColor clBlack{0, 0, 0};
inline const QColor clTeal{0, 128, 128};
inline const QColor clSilver{192, 192, 192};
inline const QColor clRed{255, 0, 0};

// Every window's font: a sans-serif face of the given character height in pixels.
QFont WindowFont(int pixel_height = 11, bool bold = false);

// The colour behind a control (its own area is painted with it).
void SetBackgroundColor(QWidget* widget, const QColor& color);
void SetTextColor(QWidget* widget, const QColor& color);

// A control created as a child of parent, at a place and size within the parent's client area.
template <class Control, class... Args>
Control* Place(QWidget* parent, QRect geometry, Args&&... args) {
  auto* control = new Control(std::forward<Args>(args)..., parent);  // owned by parent
  control->setGeometry(geometry);
  return control;
}

}  // namespace zorven
