#pragma once

// The program's real windows in a benchmark: Qt's offscreen platform (no display needed), a
// platform layer whose only answer is the file that Open Picture asks for, and mouse events sent
// as the window system sends them.

#include <QApplication>
#include <QPoint>
#include <QWidget>
#include <optional>

#include "toolkit/platform.h"

namespace zorven {

class TPictureForm;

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

// Nobody sits at this platform: an open dialog is answered with `open_answer`, anything else
// that would need a person (a message above all: an error) ends the benchmark with an exception.
class BenchPlatform final : public Platform {
 public:
  explicit BenchPlatform(std::optional<QString> open_answer = std::nullopt)
      : open_answer_(std::move(open_answer)) {}

  std::optional<QString> GetOpenFileName(QWidget*, const QString&) override;
  std::optional<SaveFileChoice> GetSaveFileName(QWidget*, const QString&,
                                                const QStringList&) override;
  void ShowMessage(QWidget*, const QString& text) override;
  void SetClipboardImage(const QImage&) override;
  bool OpenWebPage(const QUrl&) override;
  void Terminate() override;
  void RunInBackground(QObject*, std::function<void()>,
                       std::function<void(std::exception_ptr)>) override;

 private:
  std::optional<QString> open_answer_;
};

// A left-button press, move (button held) or release, or a double click, at a picture pixel of
// an image control.
void SendMouse(QWidget* image, QEvent::Type type, QPoint at);

// Lets the windows paint what the last events changed, as the event loop would.
void Repaint();

// Makes the window's visible area 1600 x 1000 (a large screen's) and fits the whole picture
// in it, painted.
void ShowFitted(TPictureForm& window);

}  // namespace zorven
