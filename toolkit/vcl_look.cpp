#include "toolkit/vcl_look.h"

#include <QPalette>

namespace zorven {

QFont WindowFont(int pixel_height, bool bold) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(pixel_height);
  font.setBold(bold);
  return font;
}

void SetBackgroundColor(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, color);
  widget->setPalette(palette);
  // Buttons paint their background in the button role; this control shows the window role.
  widget->setBackgroundRole(QPalette::Window);
  widget->setAutoFillBackground(true);
}

void SetTextColor(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  // The disabled look keeps the style's greyed text.
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::WindowText, color);
    palette.setColor(group, QPalette::ButtonText, color);
    palette.setColor(group, QPalette::Text, color);
  }
  widget->setPalette(palette);
}

}  // namespace zorven
