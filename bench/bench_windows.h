#pragma once

// The program's real windows in a benchmark: Qt's offscreen platform (no display needed), a
// platform layer that answers nothing, and mouse events sent as the window system sends them.

#include <QApplication>
#include <QPoint>
#include <QWidget>

#include "app/platform.h"

namespace zorven {

// A QApplication on the offscreen platform for the length of one benchmark run.
class OffscreenApplication {
 private:
  static bool ChooseOffscreen();
  // Set before the application below is made.
  bool chosen_ = ChooseOffscreen();
  int argc_ = 1;
  char name_[13] = "zorven-bench";
  char* argv_[2] = {name_, nullptr};
  QApplication application_{argc_, argv_};
};

// Nobody answers here: the benchmarks ask for nothing, and an error must end the benchmark.
class NoPerson final : public Platform {
 public:
  std::optional<QString> GetOpenFileName(QWidget*, const QString&) override;
  std::optional<QString> GetSaveFileName(QWidget*, const QString&, const QString&) override;
  void ShowMessage(QWidget*, const QString& text) override;
  void SetClipboardImage(const QImage&) override;
  bool OpenWebPage(const QUrl&) override;
  void Terminate() override;
};

// A left-button press, move (button held) or release, or a double click, at a picture pixel of
// an image control.
void SendMouse(QWidget* image, QEvent::Type type, QPoint at);

// Lets the windows paint what the last events changed, as the event loop would.
void Repaint();

}  // namespace zorven
