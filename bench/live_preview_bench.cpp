// The live preview on the real windows, both 1600 x 1000: a step of DEPTH with the repaint of
// both windows at 100% and fitted, a scroll step at 100%, and the first exact preview after an
// extraction; and a run for its peak memory, read from outside.

#include <benchmark/benchmark.h>

#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <string>

#include "app/application_windows.h"
#include "bench_pictures.h"
#include "bench_windows.h"
#include "picture_windows/picture_image.h"
#include "picture_windows/picture_window.h"

namespace zorven {
namespace {

// The windows with `name` in SOURCE and a white RESULT, both 1600 x 1000, at 100% about the pick
// point or fitted, after a pick-mode extraction at the picture's pick point and depth.
class PreviewWindows {
 public:
  enum class View { Actual, Fitted };
  // Cached: the picture is made once per process and copied into SOURCE; Alone: SOURCE holds
  // the only copy, for the run that measures peak memory.
  enum class Made { Cached, Alone };

  PreviewWindows(const std::string& name, View view, Made made = Made::Cached)
      : setting_(BenchFillSetting(name)) {
    if (made == Made::Alone) {
      windows_.Form2.Bitmap() = MakeBenchPicture(name);
    } else {
      RestoreInPlace(windows_.Form2.Bitmap(), BenchPicture(name));
    }
    const Picture& original = windows_.Form2.Bitmap();
    windows_.Form3.Bitmap() = Picture(original.Width(), original.Height());
    windows_.Form1.PicturesChanged();
    windows_.Form1.Depth1->setValue(setting_.depth);
    for (TPictureForm* window : {static_cast<TPictureForm*>(&windows_.Form2),
                                 static_cast<TPictureForm*>(&windows_.Form3)}) {
      if (view == View::Fitted) {
        ShowFitted(*window);
      } else {
        window->resize(1600, 1000);
        Repaint();
        // The pick point in the middle of the view.
        auto* area = window->findChild<QScrollArea*>();
        area->horizontalScrollBar()->setValue(setting_.pick.X - 800);
        area->verticalScrollBar()->setValue(setting_.pick.Y - 500);
        Repaint();
      }
    }
    const Scale scale = windows_.Form2.View().GetScale();
    const QPoint at(static_cast<int>(scale.ScreenStart(setting_.pick.X)),
                    static_cast<int>(scale.ScreenStart(setting_.pick.Y)));
    QWidget* image = windows_.Form2.Image1;
    SendMouse(image, QEvent::MouseButtonPress, at);
    SendMouse(image, QEvent::MouseButtonRelease, at);
    SendMouse(image, QEvent::MouseButtonDblClick, at);
    SendMouse(image, QEvent::MouseButtonRelease, at);
    Repaint();
  }

  TForm1& Form1() { return windows_.Form1; }
  LivePreview& Preview() { return *windows_.Preview; }
  TPictureForm& Source() { return windows_.Form2; }
  std::int32_t Depth() const { return setting_.depth; }

 private:
  OffscreenApplication qt_;
  BenchPlatform platform_;
  ApplicationWindows windows_{platform_};
  FillSetting setting_;
};

// One step of DEPTH under the preview, up by one and back by turns, from the change to both
// windows painted; the preview is complete first (the map and its order known, the depth
// confirmed), as when the user has moved DEPTH about for a moment.
void TimePreviewSteps(benchmark::State& state, const std::string& name, PreviewWindows::View view) {
  PreviewWindows windows(name, view);
  QSlider* depth = windows.Form1().Depth1;
  depth->setValue(windows.Depth() + 1);
  windows.Preview().WaitUntilIdle();
  bool up = false;
  for (auto _ : state) {
    depth->setValue(windows.Depth() + (up ? 1 : 0));
    Repaint();
    up = !up;
  }
  if (!windows.Preview().Showing()) state.SkipWithError("no preview shown");
}

void PreviewStepBench(benchmark::State& state, const std::string& name) {
  TimePreviewSteps(state, name, PreviewWindows::View::Actual);
}

void PreviewStepFitBench(benchmark::State& state, const std::string& name) {
  TimePreviewSteps(state, name, PreviewWindows::View::Fitted);
}

// A scroll step of 40 pixels to the right under the complete preview, both windows at 100%, from
// the scroll to SOURCE painted; back to the left edge at the end of the picture.
void PreviewScrollBench(benchmark::State& state, const std::string& name) {
  PreviewWindows windows(name, PreviewWindows::View::Actual);
  windows.Form1().Depth1->setValue(windows.Depth() + 1);
  windows.Preview().WaitUntilIdle();
  QScrollBar* across = windows.Source().findChild<QScrollArea*>()->horizontalScrollBar();
  for (auto _ : state) {
    across->setValue(across->value() + 40 <= across->maximum() ? across->value() + 40 : 0);
    Repaint();
  }
  if (!windows.Preview().Showing()) state.SkipWithError("no preview shown");
}

// From the first change of DEPTH after an extraction to the first exact preview painted. Between
// the runs the button is offered again, as a new extraction leaves it, which ends the preview.
void PreviewStartBench(benchmark::State& state, const std::string& name) {
  PreviewWindows windows(name, PreviewWindows::View::Actual);
  QSlider* depth = windows.Form1().Depth1;
  bool up = true;
  for (auto _ : state) {
    depth->setValue(windows.Depth() + (up ? 1 : 0));
    windows.Preview().WaitUntilExact();
    state.PauseTiming();
    if (!windows.Preview().Exact()) state.SkipWithError("no exact preview");
    windows.Form1().TryAgainOffer();
    up = !up;
    state.ResumeTiming();
  }
}

// Peak memory is read from outside (/usr/bin/time -v): fitted views, an extraction, the preview
// complete, fifty steps of DEPTH under it, and Try Again.
void PreviewMemoryBench(benchmark::State& state) {
  PreviewWindows windows("photo24mp", PreviewWindows::View::Fitted, PreviewWindows::Made::Alone);
  QSlider* depth = windows.Form1().Depth1;
  for (auto _ : state) {
    depth->setValue(windows.Depth() + 1);
    windows.Preview().WaitUntilIdle();
    for (int step = 0; step < 50; ++step) {
      depth->setValue(windows.Depth() + step % 5);
      Repaint();
    }
    windows.Form1().Button7->click();
    Repaint();
  }
}

const bool registered = [] {
  RegisterOnPicture("PreviewStep", PreviewStepBench, "photo24mp");
  RegisterOnPicture("PreviewStepFit", PreviewStepFitBench, "photo24mp");
  RegisterOnPicture("PreviewStart", PreviewStartBench, "photo24mp");
  RegisterOnPicture("PreviewScroll", PreviewScrollBench, "photo24mp");
  benchmark::RegisterBenchmark("PreviewMemory/photo24mp", PreviewMemoryBench)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  return true;
}();

}  // namespace
}  // namespace zorven
