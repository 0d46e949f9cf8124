// Open Picture as the program runs it, on the real windows: from the click on the button to the
// end of its handler, with the dialog answered at once by a file of the benchmark picture. The
// file is read and decoded, RESULT emptied to its size and the undo snapshot taken. Between two
// opens the program is idle, as it is while a person chooses the next file. Then the first
// double-click extraction after an open, which must not pay for the open's speed.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <string>

#include "app/application_windows.h"
#include "bench_pictures.h"
#include "bench_windows.h"
#include "files/picture_files.h"
#include "picture_windows/picture_image.h"

namespace zorven {
namespace {

// The benchmark picture as a JPEG file of our own save, in a folder removed afterwards.
class JpegFile {
 public:
  explicit JpegFile(const std::string& name)
      : path_(folder_.filePath(QString::fromStdString(name) + ".jpg")) {
    WritePictureFile(path_, BenchPicture(name), PictureFormat::Jpeg);
  }
  const QString& Path() const { return path_; }

 private:
  QTemporaryDir folder_;
  QString path_;
};

// Lets the program handle whatever it left for later, as it does when the person pauses.
void Idle() {
  QCoreApplication::processEvents(QEventLoop::AllEvents, 10000);
}

void RequireOpened(benchmark::State& state, const TForm2& source, const std::string& name) {
  const Picture& picture = BenchPicture(name);
  if (source.Bitmap().Width() != picture.Width() || source.Bitmap().Height() != picture.Height())
    state.SkipWithError("the picture was not opened");
}

void OpenPictureBench(benchmark::State& state, const std::string& name) {
  const OffscreenApplication qt;
  const JpegFile file(name);
  BenchPlatform platform(file.Path());
  ApplicationWindows windows(platform);
  for (auto _ : state) {
    windows.Form1.Button4->click();
    state.PauseTiming();
    Idle();
    state.ResumeTiming();
  }
  RequireOpened(state, windows.Form2, name);
}

void ExtractionAfterOpenBench(benchmark::State& state, const std::string& name) {
  const OffscreenApplication qt;
  const JpegFile file(name);
  BenchPlatform platform(file.Path());
  ApplicationWindows windows(platform);
  const FillSetting setting = BenchFillSetting(name);
  windows.Form1.Depth1->setValue(setting.depth);
  QWidget* image = windows.Form2.Image1;
  const QPoint pick(setting.pick.X, setting.pick.Y);
  for (auto _ : state) {
    state.PauseTiming();
    windows.Form1.Button4->click();
    Idle();
    SendMouse(image, QEvent::MouseButtonPress, pick);
    SendMouse(image, QEvent::MouseButtonRelease, pick);
    state.ResumeTiming();
    SendMouse(image, QEvent::MouseButtonDblClick, pick);
    state.PauseTiming();
    SendMouse(image, QEvent::MouseButtonRelease, pick);
    state.ResumeTiming();
  }
  RequireOpened(state, windows.Form2, name);
  if (CountEmpty(windows.Form2.Bitmap()) == 0)
    state.SkipWithError("the double click moved nothing");
}

const bool registered = [] {
  benchmark::RegisterBenchmark("OpenPicture/photo24mp", OpenPictureBench, std::string("photo24mp"))
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("ExtractionAfterOpen/photo24mp", ExtractionAfterOpenBench,
                               std::string("photo24mp"))
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  return true;
}();

}  // namespace
}  // namespace zorven
