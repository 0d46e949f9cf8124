/*
 * Runs the real picture window with nobody at the screen. The application object must exist before
 * any window; mouse events then go straight to a widget, and Repaint delivers the painting they
 * leave pending. A platform request without a prepared answer throws instead of waiting.
 */
#include "bench_windows.h"

#include <QMouseEvent>
#include <stdexcept>

#include "picture_windows/picture_window.h"
#include "picture_windows/picture_zoom.h"

namespace zorven {
namespace {

// Being noreturn, it lets the overrides that return a value end without a return statement.
[[noreturn]] void Refuse() {
  throw std::logic_error("the benchmark asked the platform for something nobody answers");
}

}  // namespace

// A platform already named in the environment is kept, and the result is then false.
bool OffscreenApplication::ChooseOffscreen() {
  return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qputenv("QT_QPA_PLATFORM", "offscreen");
}

std::optional<QString> BenchPlatform::GetOpenFileName(QWidget*, const QString&) {
  // An empty answer is refused, not passed on as a cancelled dialog.
  if (!open_answer_) Refuse();
  return open_answer_;
}
std::optional<Platform::SaveFileChoice> BenchPlatform::GetSaveFileName(QWidget*, const QString&,
                                                                       const QStringList&) {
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
void BenchPlatform::Terminate() {
  Refuse();
}
void BenchPlatform::RunInBackground(QObject*, std::function<void()>,
                                    std::function<void(std::exception_ptr)>) {
  Refuse();
}

// Qt reports the button that changed apart from those still held: a move has no button but left
// held, a release has left as button and none held.
void SendMouse(QWidget* image, QEvent::Type type, QPoint at) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, image->mapToGlobal(at), button, held, {});
  QApplication::sendEvent(image, &event);
}

void Repaint() {
  QApplication::processEvents();
}

void ShowFitted(TPictureForm& window) {
  // The picture's scroll area fills the window: no frame, no margins.
  window.resize(1600, 1000);
  // Handles pending resize and layout events before Fit; the second call paints the new zoom.
  Repaint();
  window.Zoom().Fit();
  Repaint();
}

}  // namespace zorven
