#pragma once

#include <QLabel>

namespace zorven {

// A label that acts on a click: a left press and release both on the label. A double click acts
// once, as its first click: the second press of it starts no click of its own.
class ClickLabel : public QLabel {
  Q_OBJECT
 public:
  ClickLabel(const QString& text, QWidget* parent);

 signals:
  void Clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};

}  // namespace zorven
