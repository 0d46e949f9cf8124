#include "bench_windows.h"

#include <QMouseEvent>
#include <stdexcept>

namespace zorven {
namespace {

[[noreturn]] void Refuse() {
  throw std::logic_error("a benchmark needs no dialog");
}

}  // namespace

bool OffscreenApplication::ChooseOffscreen() {
  return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qputenv("QT_QPA_PLATFORM", "offscreen");
}

std::optional<QString> NoPerson::GetOpenFileName(QWidget*, const QString&) {
  Refuse();
}
std::optional<QString> NoPerson::GetSaveFileName(QWidget*, const QString&, const QString&) {
  Refuse();
}
void NoPerson::ShowMessage(QWidget*, const QString& text) {
  throw std::runtime_error(text.toStdString());
}
void NoPerson::SetClipboardImage(const QImage&) {
  Refuse();
}
bool NoPerson::OpenWebPage(const QUrl&) {
  Refuse();
}
void NoPerson::Terminate() {
  Refuse();
}

void SendMouse(QWidget* image, QEvent::Type type, QPoint at) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, image->mapToGlobal(at), button, held, {});
  QApplication::sendEvent(image, &event);
}

void Repaint() {
  QApplication::processEvents();
}

}  // namespace zorven
