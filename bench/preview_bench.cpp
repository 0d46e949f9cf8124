// The engine half of the live preview against the fill's speed reference (OpenCvFloodFill) and a
// plain copy of the picture's bytes (Memcpy): the join-depth map of the photo from the fill's pick
// point, the dry run of the fill at the photo's depth, the order of the joining pixels, and the
// rows of both windows for a 1600 x 1000 block; and how long ending a preview waits for its map
// build on the picture that makes that longest. Counters give the memory each keeps, in bytes a
// pixel of the picture.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench_pictures.h"
#include "engine/preview/join_depth_map.h"
#include "engine/preview/join_order.h"
#include "engine/preview/preview_rows.h"
#include "engine/preview/preview_work.h"
#include "engine/seed_fill_dry_run.h"

namespace zorven {
namespace {

std::int64_t CountMoved(const MovedPixels& moved, const Picture& picture) {
  std::int64_t n = 0;
  for (std::int32_t y = 0; y < picture.Height(); ++y) {
    for (std::int32_t x = 0; x < picture.Width(); ++x)
      n += moved.Test(x, y);
  }
  return n;
}

double PerPixel(std::size_t bytes, const Picture& picture) {
  return static_cast<double>(bytes) / static_cast<double>(picture.PixelCount());
}

void JoinDepthBench(benchmark::State& state, const std::string& name, ExtractionKind kind) {
  const Picture& picture = BenchPicture(name);
  const FillSetting setting = BenchFillSetting(name);
  std::optional<JoinDepthMap> map;
  for (auto _ : state) {
    map.reset();  // the program drops the last map before it builds the next
    map = JoinDepthMap::Build(kind, picture, setting.pick);
  }
  state.counters["moved"] = static_cast<double>(CountMoved(map->MovedAt(setting.depth), picture));
  state.counters["B/px"] = PerPixel(map->Bytes(), picture);
}

void JoinDepthSeedFillBench(benchmark::State& state, const std::string& name) {
  JoinDepthBench(state, name, ExtractionKind::SeedFill);
}
void JoinDepthWholeImageBench(benchmark::State& state, const std::string& name) {
  JoinDepthBench(state, name, ExtractionKind::WholeImage);
}

void DryRunFillBench(benchmark::State& state, const std::string& name) {
  const Picture& picture = BenchPicture(name);
  const FillSetting setting = BenchFillSetting(name);
  std::optional<SeedFillDryRun> run;
  for (auto _ : state) {
    run.reset();
    run = DryRunSeedFill(picture, setting.pick, setting.depth);
  }
  state.counters["moved"] = static_cast<double>(run->moved.Count());
  state.counters["B/px"] = PerPixel(run->moved.Bytes(), picture);
}

void JoinOrderBench(benchmark::State& state, const std::string& name) {
  const Picture& picture = BenchPicture(name);
  const auto map =
      JoinDepthMap::Build(ExtractionKind::SeedFill, picture, BenchFillSetting(name).pick);
  std::optional<JoinOrder> order;
  for (auto _ : state) {
    order.reset();
    order = JoinOrder::Of(*map);
  }
  state.counters["B/px"] = PerPixel(order->Bytes(), picture);
}

// A 1600 x 1000 block in the middle of the photo with the rows both windows show for it: the
// picture the pixels come from tinted, the other one with the moved pixels written in.
struct PreviewBlock {
  static constexpr std::int32_t kWidth = 1600, kHeight = 1000;

  explicit PreviewBlock(const std::string& name)
      : from(BenchPicture(name)),
        to(from.Width(), from.Height()),
        setting(BenchFillSetting(name)),
        map(JoinDepthMap::Build(ExtractionKind::SeedFill, from, setting.pick)),
        left((from.Width() - kWidth) / 2),
        top((from.Height() - kHeight) / 2),
        tinted(std::size_t{kWidth} * kHeight),
        written(tinted.size()) {}

  std::uint32_t* Tinted(std::int32_t y) { return tinted.data() + At(y); }
  std::uint32_t* Written(std::int32_t y) { return written.data() + At(y); }

  const Picture& from;
  const Picture to;
  const FillSetting setting;
  const std::optional<JoinDepthMap> map;
  const std::int32_t left, top;
  std::vector<std::uint32_t> tinted, written;

 private:
  static std::size_t At(std::int32_t y) {
    return std::size_t{kWidth} * static_cast<std::size_t>(y);
  }
};

// Both windows' rows for the block at the photo's depth.
void PreviewRowsBench(benchmark::State& state, const std::string& name) {
  PreviewBlock b(name);
  const MovedPixels moved = b.map->MovedAt(b.setting.depth);
  for (auto _ : state) {
    for (std::int32_t y = 0; y < b.kHeight; ++y) {
      const std::int32_t row = b.top + y;
      TintMovedRow(moved, b.left, row, b.kWidth, b.from.Row(row) + b.left, b.Tinted(y));
      WriteMovedRow(moved, b.left, row, b.kWidth, b.from.Row(row) + b.left, b.to.Row(row) + b.left,
                    b.Written(y));
    }
    benchmark::ClobberMemory();
  }
}

// One step of the depth on the same block, painted for the photo's depth: up by one, then back
// down by one the next time, and so on.
void PreviewStepRowsBench(benchmark::State& state, const std::string& name) {
  PreviewBlock b(name);
  const std::int32_t depth = b.setting.depth;
  const MovedPixels moved = b.map->MovedAt(depth);
  std::int64_t changed = 0;
  for (std::int32_t y = 0; y < b.kHeight; ++y) {
    const std::int32_t row = b.top + y;
    for (std::int32_t x = b.left; x < b.left + b.kWidth; ++x)
      changed += b.map->JoinDepth(x, row) == depth + 1;
    TintMovedRow(moved, b.left, row, b.kWidth, b.from.Row(row) + b.left, b.Tinted(y));
  }
  bool up = true;
  for (auto _ : state) {
    const std::int32_t before = up ? depth : depth + 1, after = up ? depth + 1 : depth;
    for (std::int32_t y = 0; y < b.kHeight; ++y) {
      const std::int32_t row = b.top + y;
      StepMovedRows(*b.map, before, after, b.left, row, b.kWidth, b.from.Row(row) + b.left,
                    b.to.Row(row) + b.left, b.Tinted(y), b.Written(y));
    }
    up = !up;
    benchmark::ClobberMemory();
  }
  state.counters["changed"] = static_cast<double>(changed);
}

// The end of a preview while its map is built, on the picture whose map takes longest: the time
// from the request to the end until both threads are joined, as a press waits for it. The end
// comes at points spread evenly over the map thread's work (the map and its order), however long
// that takes on the machine: wherever a loop looks at the stop request too rarely, some come
// while it runs.
void PreviewEndDuringMapBuildBench(benchmark::State& state, const std::string& name) {
  const Picture& picture = BenchPicture(name);
  const Point pick = BenchFillSetting(name).pick;
  const auto started = std::chrono::steady_clock::now();
  JoinOrder::Of(*JoinDepthMap::Build(ExtractionKind::SeedFill, picture, pick));
  const auto work_time = std::chrono::steady_clock::now() - started;
  constexpr int kPoints = 16;
  int point = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto work = std::make_unique<PreviewWork>(ExtractionKind::SeedFill, picture, pick, [] {});
    std::this_thread::sleep_for(work_time * (point++ % kPoints) / kPoints);
    state.ResumeTiming();
    work.reset();
  }
}

const bool registered = [] {
  RegisterOnPicture("JoinDepth", JoinDepthSeedFillBench, "photo24mp");
  RegisterOnPicture("JoinDepthWholeImage", JoinDepthWholeImageBench, "photo24mp");
  RegisterOnPicture("DryRunFill", DryRunFillBench, "photo24mp");
  RegisterOnPicture("JoinOrder", JoinOrderBench, "photo24mp");
  RegisterOnPicture("PreviewRows", PreviewRowsBench, "photo24mp");
  RegisterOnPicture("PreviewStepRows", PreviewStepRowsBench, "photo24mp");
  RegisterOnPicture("PreviewEndDuringMapBuild", PreviewEndDuringMapBuildBench, "far24mp");
  return true;
}();

}  // namespace
}  // namespace zorven
