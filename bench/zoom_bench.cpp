// A zoom step of a large view that shows the whole 24-megapixel photo, with the repaint of the
// visible area at the new scale, on the real windows.

#include <benchmark/benchmark.h>

#include <string>

#include "app/application_windows.h"
#include "bench_pictures.h"
#include "bench_windows.h"
#include "picture_windows/picture_window.h"
#include "picture_windows/picture_zoom.h"

namespace zorven {
namespace {

// In from the fitted scale and out again by turns, about the middle of the view.
void ZoomStepBench(benchmark::State& state, const std::string& name) {
  const OffscreenApplication qt;
  BenchPlatform platform;
  ApplicationWindows windows(platform);
  TForm2& source = windows.Form2;
  RestoreInPlace(source.Bitmap(), BenchPicture(name));
  source.PictureChanged();
  ShowFitted(source);
  const QPoint middle(800, 500);
  int direction = 1;
  for (auto _ : state) {
    source.Zoom().Step(direction, middle);
    Repaint();
    direction = -direction;
  }
  state.counters["fitted_percent"] = 100.0 * source.Zoom().Fitted().ToDouble();
}

const bool registered = [] {
  RegisterOnPicture("ZoomStep", ZoomStepBench, "photo24mp");
  return true;
}();

}  // namespace
}  // namespace zorven
