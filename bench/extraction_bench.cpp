// The double-click extraction as the program runs it: from the double-click event in SOURCE to
// the end of its handler, snapshots and busy indication included, on the real windows (Qt's
// offscreen platform, so no display is needed).

#include <benchmark/benchmark.h>

#include <QSlider>
#include <string>

#include "app/application_windows.h"
#include "bench_pictures.h"
#include "bench_windows.h"
#include "picture_windows/picture_image.h"

namespace zorven {
namespace {

void ExtractionBench(benchmark::State& state, const std::string& name) {
  const OffscreenApplication qt;
  BenchPlatform platform;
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
