// The engine against its speed references: the seed fill against OpenCV's flood fill (which only
// marks pixels, while ours also moves each one), the whole-image move against a plain copy of the
// picture's bytes, and the rectangle move against the whole-image move.

#include <benchmark/benchmark.h>

#include <cstring>
#include <optional>
#include <string>

#include "bench_pictures.h"
#include "engine/border_backdrop.h"
#include "engine/pixel_moves.h"
#include "engine/seed_fill.h"

#if ZORVEN_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace zorven {
namespace {

// Times `move` from a fresh copy of the named picture into an empty RESULT of its size; each run
// starts from warm, unshared pictures.
template <class Move>
void TimeMoveIntoEmpty(benchmark::State& state, const std::string& name, Move move) {
  const Picture& original = BenchPicture(name);
  const Picture white(original.Width(), original.Height());
  Picture source, result;
  for (auto _ : state) {
    state.PauseTiming();
    RestoreInPlace(source, original);
    RestoreInPlace(result, white);
    state.ResumeTiming();
    move(source, result);
  }
  state.counters["moved"] = static_cast<double>(CountEmpty(source));
}

void SeedFillBench(benchmark::State& state, const std::string& name) {
  const FillSetting setting = BenchFillSetting(name);
  SeedFill fill;
  TimeMoveIntoEmpty(state, name, [&](Picture& source, Picture& result) {
    fill.RunSeedFill(source, result, setting.pick, setting.depth);
  });
}

// zorven-extract --pick auto at the fill's depth: the backdrop found from the border, then a fill
// from each part of the border that shows it.
void PickAutoBench(benchmark::State& state, const std::string& name) {
  const std::int32_t depth = BenchFillSetting(name).depth;
  SeedFill fill;
  TimeMoveIntoEmpty(state, name, [&](Picture& source, Picture& result) {
    const std::optional<ColorValue> backdrop = BorderBackdropColor(source, depth);
    if (backdrop) FillBorderBackdrop(fill, source, result, *backdrop, depth);
  });
}

void WholeImageMoveBench(benchmark::State& state, const std::string& name) {
  const FillSetting setting = BenchFillSetting(name);
  const ColorValue ref = BenchPicture(name).Pixel(setting.pick.X, setting.pick.Y);
  TimeMoveIntoEmpty(state, name, [&](Picture& source, Picture& result) {
    WholeImageMove(source, result, ref, setting.depth);
  });
}

// Move Rect of a selection covering the whole picture, both corners included: every pixel moves.
void MoveRectBench(benchmark::State& state, const std::string& name) {
  const Picture& original = BenchPicture(name);
  const Point far_corner{original.Width() - 1, original.Height() - 1};
  TimeMoveIntoEmpty(state, name, [&](Picture& source, Picture& result) {
    MoveRectangle(source, result, Point{0, 0}, far_corner);
  });
}

void MemcpyBench(benchmark::State& state, const std::string& name) {
  const Picture& original = BenchPicture(name);
  Picture copy;
  RestoreInPlace(copy, original);
  const std::size_t bytes = static_cast<std::size_t>(original.PixelCount()) * sizeof(std::uint32_t);
  for (auto _ : state) {
    std::memcpy(copy.MutableBits(), original.Bits(), bytes);
    benchmark::ClobberMemory();
  }
}

#if ZORVEN_HAVE_OPENCV
void OpenCvFloodFillBench(benchmark::State& state, const std::string& name) {
  cv::setNumThreads(1);
  const Picture& original = BenchPicture(name);
  const FillSetting setting = BenchFillSetting(name);
  const cv::Mat rgbx(original.Height(), original.Width(), CV_8UC4,
                     const_cast<std::uint32_t*>(original.Bits()));
  cv::Mat rgb;
  cv::cvtColor(rgbx, rgb, cv::COLOR_RGBA2RGB);
  cv::Mat mask(original.Height() + 2, original.Width() + 2, CV_8UC1);
  const double range = setting.depth - 1;
  const int flags = 4 | cv::FLOODFILL_FIXED_RANGE | cv::FLOODFILL_MASK_ONLY | (1 << 8);
  int filled = 0;
  for (auto _ : state) {
    state.PauseTiming();
    mask.setTo(0);
    state.ResumeTiming();
    filled = cv::floodFill(rgb, mask, cv::Point(setting.pick.X, setting.pick.Y), cv::Scalar(),
                           nullptr, cv::Scalar::all(range), cv::Scalar::all(range), flags);
  }
  state.counters["moved"] = filled;
}
#endif

const bool registered = [] {
  for (const char* picture : {"photo24mp", "scan4k", "comb1x", "comb4x"}) {
    RegisterOnPicture("SeedFill", SeedFillBench, picture);
#if ZORVEN_HAVE_OPENCV
    RegisterOnPicture("OpenCvFloodFill", OpenCvFloodFillBench, picture);
#endif
  }
  RegisterOnPicture("PickAuto", PickAutoBench, "photo24mp");
  RegisterOnPicture("WholeImageMove", WholeImageMoveBench, "photo24mp");
  RegisterOnPicture("MoveRect", MoveRectBench, "photo24mp");
  RegisterOnPicture("Memcpy", MemcpyBench, "photo24mp");
  return true;
}();

}  // namespace
}  // namespace zorven
