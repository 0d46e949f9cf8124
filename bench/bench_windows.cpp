#include "bench_windows.h"

#include <QMouseEvent>
#include <QWidget>
#include <stdexcept>

namespace zorven {
namespace {

[[noreturn]] void Refuse() {
  throw std::logic_error("the benchmark asked the platform for something nobody answers");
}

}  // namespace

std::optional<QString> BenchPlatform::GetOpenFileName(QWidget*, const QString&) {
  if (!open_answer_) Refuse();
  return open_answer_;
}
std::optional<QString> BenchPlatform::GetSaveFileName(QWidget*, const QString&, const QString&) {
  Refuse();
}
void BenchPlatform::ShowMessage(QWidget*, const QString& text) {
  throw std::runtime_error(text.toStdString());
}
void BenchPlatform::SetClipboardImage(const QImage&) {
  Refuse();
}
bool BenchPlatform::OpenWebPage(const QUrl&) {
  Refuse();
}

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, {});
  QApplication::sendEvent(widget, &event);
}

}  // namespace zorven
