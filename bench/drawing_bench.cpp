// Drawing on the real windows: one mouse move of a FREE DRAW stroke and of a pick-mode drag, each
// with the repaint it causes, and the press that starts a stroke (its undo snapshot and the first
// move, which gives the picture its own pixels again). The moves must cost the same on a large
// picture as on a small one.

#include <benchmark/benchmark.h>

#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <string>

#include "app/application_windows.h"
#include "bench_pictures.h"
#include "bench_windows.h"
#include "picture_windows/picture_image.h"
#include "picture_windows/picture_window.h"

namespace zorven {
namespace {

// The windows with `name` in SOURCE and a white RESULT of its size, in the given mode; fitted,
// both show the whole picture in a large visible area.
class DrawingWindows {
 public:
  enum class View { Actual, Fitted };

  DrawingWindows(const std::string& name, QRadioButton* TForm1::*mode, View view = View::Actual) {
    const Picture& original = BenchPicture(name);
    RestoreInPlace(windows_.Form2.Bitmap(), original);
    windows_.Form3.Bitmap() = Picture(original.Width(), original.Height());
    windows_.Form1.PicturesChanged();
    (windows_.Form1.*mode)->setChecked(true);
    windows_.Form1.TrackBar1->setValue(kPenWidth);
    Repaint();
    if (view == View::Fitted) {
      ShowFitted(windows_.Form2);
      ShowFitted(windows_.Form3);
    }
  }
  TForm1& Form1() { return windows_.Form1; }
  TForm2& Form2() { return windows_.Form2; }
  QWidget* Image() { return windows_.Form2.Image1; }

  static constexpr int kPenWidth = 20;

 private:
  OffscreenApplication qt_;
  BenchPlatform platform_;
  ApplicationWindows windows_{platform_};
};

// Back and forth along a row inside the window's visible part, a few pixels a move.
QPoint StrokePoint(std::int64_t step) {
  const int x = 30 + static_cast<int>(step % 60) * 5;
  return {step / 60 % 2 == 0 ? x : 360 - x, 150};
}

void TimeFreeDrawMoves(benchmark::State& state, DrawingWindows& windows) {
  std::int64_t step = 0;
  SendMouse(windows.Image(), QEvent::MouseButtonPress, StrokePoint(step));
  // The first move gives the picture its own pixels again after the press's snapshot.
  SendMouse(windows.Image(), QEvent::MouseMove, StrokePoint(++step));
  Repaint();
  for (auto _ : state) {
    SendMouse(windows.Image(), QEvent::MouseMove, StrokePoint(++step));
    Repaint();
  }
  SendMouse(windows.Image(), QEvent::MouseButtonRelease, StrokePoint(step));
}

void FreeDrawMoveBench(benchmark::State& state, const std::string& name) {
  DrawingWindows windows(name, &TForm1::RadioButton2);
  TimeFreeDrawMoves(state, windows);
}

// The same moves on a view that shows the whole picture, at a quarter of its size.
void FreeDrawMoveFitBench(benchmark::State& state, const std::string& name) {
  DrawingWindows windows(name, &TForm1::RadioButton2, DrawingWindows::View::Fitted);
  TimeFreeDrawMoves(state, windows);
}

void RubberBandMoveBench(benchmark::State& state, const std::string& name) {
  DrawingWindows windows(name, &TForm1::RadioButton1);
  SendMouse(windows.Image(), QEvent::MouseButtonPress, {40, 40});
  bool far = false;
  for (auto _ : state) {
    far = !far;
    SendMouse(windows.Image(), QEvent::MouseMove, far ? QPoint(300, 250) : QPoint(290, 240));
    Repaint();
  }
  SendMouse(windows.Image(), QEvent::MouseButtonRelease, {290, 240});
}

void DrawingPressBench(benchmark::State& state, const std::string& name) {
  DrawingWindows windows(name, &TForm1::RadioButton2);
  std::int64_t step = 0;
  const auto stroke = [&] {
    SendMouse(windows.Image(), QEvent::MouseButtonPress, StrokePoint(step));
    SendMouse(windows.Image(), QEvent::MouseMove, StrokePoint(++step));
    Repaint();
  };
  const auto release = [&] {
    SendMouse(windows.Image(), QEvent::MouseButtonRelease, StrokePoint(step));
  };
  // As after an earlier stroke on this picture: the snapshot of that one holds memory of this
  // size, which the next copy reuses.
  stroke();
  release();
  for (auto _ : state) {
    stroke();
    state.PauseTiming();
    release();
    state.ResumeTiming();
  }
}

// Peak memory is read from outside (/usr/bin/time -v); the argument is the number of strokes,
// and as many Undo/Redo pairs follow, so that runs with 10 and 100 show whether memory grows with
// the work done. On fitted views a double-click extraction comes first, and the reduced copies
// that the views keep count too.
void TimeStrokesAndUndo(benchmark::State& state, DrawingWindows::View view) {
  DrawingWindows windows("photo24mp", &TForm1::RadioButton2, view);
  if (view == DrawingWindows::View::Fitted) {
    windows.Form1().RadioButton1->setChecked(true);
    windows.Form1().Depth1->setValue(BenchFillSetting("photo24mp").depth);
    const Scale scale = windows.Form2().View().GetScale();
    const Point pick = BenchFillSetting("photo24mp").pick;
    const QPoint at(static_cast<int>(scale.ScreenStart(pick.X)),
                    static_cast<int>(scale.ScreenStart(pick.Y)));
    SendMouse(windows.Image(), QEvent::MouseButtonPress, at);
    SendMouse(windows.Image(), QEvent::MouseButtonRelease, at);
    SendMouse(windows.Image(), QEvent::MouseButtonDblClick, at);
    SendMouse(windows.Image(), QEvent::MouseButtonRelease, at);
    Repaint();
    windows.Form1().RadioButton2->setChecked(true);
  }
  for (auto _ : state) {
    for (std::int64_t stroke = 0; stroke < state.range(0); ++stroke) {
      SendMouse(windows.Image(), QEvent::MouseButtonPress, StrokePoint(stroke));
      SendMouse(windows.Image(), QEvent::MouseMove, StrokePoint(stroke + 1));
      SendMouse(windows.Image(), QEvent::MouseMove, StrokePoint(stroke + 2));
      SendMouse(windows.Image(), QEvent::MouseButtonRelease, StrokePoint(stroke + 2));
      Repaint();
    }
    for (std::int64_t round = 0; round < state.range(0); ++round) {
      windows.Form1().Button16->click();
      windows.Form1().Button17->click();
      Repaint();
    }
  }
}

void StrokesAndUndoBench(benchmark::State& state) {
  TimeStrokesAndUndo(state, DrawingWindows::View::Actual);
}

void StrokesAndUndoFitBench(benchmark::State& state) {
  TimeStrokesAndUndo(state, DrawingWindows::View::Fitted);
}

const bool registered = [] {
  for (const char* picture : {"photo24mp", "start"}) {
    RegisterOnPicture("FreeDrawMove", FreeDrawMoveBench, picture);
    RegisterOnPicture("RubberBandMove", RubberBandMoveBench, picture);
  }
  RegisterOnPicture("FreeDrawMoveFit", FreeDrawMoveFitBench, "photo24mp");
  RegisterOnPicture("DrawingPress", DrawingPressBench, "photo24mp");
  using Bench = void (*)(benchmark::State&);
  for (const auto& [name, bench] :
       {std::pair<const char*, Bench>{"StrokesAndUndo/photo24mp", StrokesAndUndoBench},
        {"StrokesAndUndoFit/photo24mp", StrokesAndUndoFitBench}}) {
    benchmark::RegisterBenchmark(name, bench)
        ->Arg(10)
        ->Arg(100)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  return true;
}();

}  // namespace
}  // namespace zorven
