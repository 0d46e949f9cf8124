// The double-click extraction as the program runs it: from the double-click event in SOURCE to
// the end of its handler, snapshots and busy indication included, on the real windows (Qt's
// offscreen platform, so no display is needed).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSlider>
#include <cstring>
#include <stdexcept>
#include <string>

#include "app/application_windows.h"
#include "bench_pictures.h"
#include "picture_windows/picture_image.h"

namespace zorven {
namespace {

// A QApplication on the offscreen platform for the length of one benchmark run.
class OffscreenApplication {
 private:
  static bool ChooseOffscreen() {
    return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
           qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // Set before the application below is made.
  bool chosen_ = ChooseOffscreen();
  int argc_ = 1;
  char name_[13] = "zorven-bench";
  char* argv_[2] = {name_, nullptr};
  QApplication application_{argc_, argv_};
};

// Nobody answers here: the extraction asks for nothing, and an error must end the benchmark.
class NoPerson final : public Platform {
 public:
  std::optional<QString> GetOpenFileName(QWidget*, const QString&) override { return Refuse(); }
  std::optional<QString> GetSaveFileName(QWidget*, const QString&, const QString&) override {
    return Refuse();
  }
  void ShowMessage(QWidget*, const QString& text) override {
    throw std::runtime_error(text.toStdString());
  }
  void SetClipboardImage(const QImage&) override { Refuse(); }
  bool OpenWebPage(const QUrl&) override {
    Refuse();
    return false;
  }
  void Terminate() override { Refuse(); }

 private:
  static std::optional<QString> Refuse() {
    throw std::logic_error("the extraction benchmark needs no dialog");
  }
};

void SendMouse(QWidget* image, QEvent::Type type, QPoint at) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, image->mapToGlobal(at), Qt::LeftButton, held, {});
  QApplication::sendEvent(image, &event);
}

void ExtractionBench(benchmark::State& state, const std::string& name) {
  const OffscreenApplication qt;
  NoPerson platform;
  ApplicationWindows windows(platform);
  const Picture& original = BenchPicture(name);
  const FillSetting setting = BenchFillSetting(name);
  const Picture white(original.Width(), original.Height());
  windows.Form1.Depth1->setValue(setting.depth);
  QWidget* image = windows.Form2.Image1;
  const QPoint pick(setting.pick.X, setting.pick.Y);
  // The pictures as after an earlier extraction on this picture was undone: the program's
  // pictures and snapshots hold storage of this size already, which the engine reuses.
  const auto set_up = [&] {
    RestoreInPlace(windows.Form2.Bitmap(), original);
    RestoreInPlace(windows.Form3.Bitmap(), white);
    windows.Form1.PicturesChanged();
    // The first press and release of the double click.
    SendMouse(image, QEvent::MouseButtonPress, pick);
    SendMouse(image, QEvent::MouseButtonRelease, pick);
  };
  set_up();
  SendMouse(image, QEvent::MouseButtonDblClick, pick);
  SendMouse(image, QEvent::MouseButtonRelease, pick);
  for (auto _ : state) {
    state.PauseTiming();
    set_up();
    state.ResumeTiming();
    SendMouse(image, QEvent::MouseButtonDblClick, pick);
    state.PauseTiming();
    SendMouse(image, QEvent::MouseButtonRelease, pick);
    state.ResumeTiming();
  }
  const std::int64_t empty = CountEmpty(windows.Form2.Bitmap());
  if (empty == 0) state.SkipWithError("the double click moved nothing");
  state.counters["moved"] = static_cast<double>(empty);
}

const bool registered = [] {
  benchmark::RegisterBenchmark("Extraction/photo24mp", ExtractionBench, std::string("photo24mp"))
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  return true;
}();

}  // namespace
}  // namespace zorven
