// The double-click extraction as the program runs it: from the double-click event in SOURCE to
// the end of its handler, snapshots and busy indication included, on the real windows (Qt's
// offscreen platform, so no display is needed); on fitted views with the repaint of both
// windows as well.

#include <benchmark/benchmark.h>

#include <QSlider>
#include <string>

#include "app/application_windows.h"
#include "bench_pictures.h"
#include "bench_windows.h"
#include "picture_windows/picture_image.h"
#include "picture_windows/picture_window.h"

namespace zorven {
namespace {

// `fitted`: both windows show the whole picture, and the repaint of both is timed too.
void TimeExtraction(benchmark::State& state, const std::string& name, bool fitted) {
  const OffscreenApplication qt;
  BenchPlatform platform;
  ApplicationWindows windows(platform);
  const Picture& original = BenchPicture(name);
  const FillSetting setting = BenchFillSetting(name);
  const Picture white(original.Width(), original.Height());
  windows.Form1.Depth1->setValue(setting.depth);
  QWidget* image = windows.Form2.Image1;
  // The pictures as after an earlier extraction on this picture was undone: the program's
  // pictures and snapshots hold storage of this size already, which the engine reuses.
  const auto set_up = [&] {
    RestoreInPlace(windows.Form2.Bitmap(), original);
    RestoreInPlace(windows.Form3.Bitmap(), white);
    windows.Form1.PicturesChanged();
    if (fitted) Repaint();
  };
  set_up();
  if (fitted) {
    ShowFitted(windows.Form2);
    ShowFitted(windows.Form3);
  }
  // The screen position of the pick point (of a pixel beside it, on a reduced view).
  const Scale scale = windows.Form2.View().GetScale();
  const QPoint pick(static_cast<int>(scale.ScreenStart(setting.pick.X)),
                    static_cast<int>(scale.ScreenStart(setting.pick.Y)));
  const auto first_click = [&] {
    // The first press and release of the double click.
    SendMouse(image, QEvent::MouseButtonPress, pick);
    SendMouse(image, QEvent::MouseButtonRelease, pick);
  };
  first_click();
  SendMouse(image, QEvent::MouseButtonDblClick, pick);
  SendMouse(image, QEvent::MouseButtonRelease, pick);
  for (auto _ : state) {
    state.PauseTiming();
    set_up();
    first_click();
    state.ResumeTiming();
    SendMouse(image, QEvent::MouseButtonDblClick, pick);
    if (fitted) Repaint();
    state.PauseTiming();
    SendMouse(image, QEvent::MouseButtonRelease, pick);
    state.ResumeTiming();
  }
  const std::int64_t empty = CountEmpty(windows.Form2.Bitmap());
  if (empty == 0) state.SkipWithError("the double click moved nothing");
  state.counters["moved"] = static_cast<double>(empty);
}

void ExtractionBench(benchmark::State& state, const std::string& name) {
  TimeExtraction(state, name, false);
}

void ExtractionFitBench(benchmark::State& state, const std::string& name) {
  TimeExtraction(state, name, true);
}

const bool registered = [] {
  RegisterOnPicture("Extraction", ExtractionBench, "photo24mp");
  RegisterOnPicture("ExtractionFit", ExtractionFitBench, "photo24mp");
  return true;
}();

}  // namespace
}  // namespace zorven
