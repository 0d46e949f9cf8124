// The engine half of the live preview against the fill's speed reference (OpenCvFloodFill) and a
// plain copy of the picture's bytes (Memcpy): the join-depth map of the photo from the fill's pick
// point, the dry run of the fill at the photo's depth, the order of the joining pixels, and the
// rows of both windows for a 1600 x 1000 block. Counters give the memory each keeps, in bytes a
// pixel of the picture.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_pictures.h"
#include "engine/join_depth_map.h"
#include "engine/join_order.h"
#include "engine/preview_rows.h"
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

// Both windows' rows for a 1600 x 1000 block in the middle of the photo at the photo's depth:
// the picture the pixels come from tinted, the other one with the moved pixels written in.
void PreviewRowsBench(benchmark::State& state, const std::string& name) {
  constexpr std::int32_t kWidth = 1600, kHeight = 1000;
  const Picture& from = BenchPicture(name);
  const Picture to(from.Width(), from.Height());
  const FillSetting setting = BenchFillSetting(name);
  const auto map = JoinDepthMap::Build(ExtractionKind::SeedFill, from, setting.pick);
  const MovedPixels moved = map->MovedAt(setting.depth);
  const std::int32_t left = (from.Width() - kWidth) / 2, top = (from.Height() - kHeight) / 2;
  std::vector<std::uint32_t> tinted(std::size_t{kWidth} * kHeight), written(tinted.size());
  for (auto _ : state) {
    for (std::int32_t y = 0; y < kHeight; ++y) {
      const std::size_t at = std::size_t{kWidth} * static_cast<std::size_t>(y);
      TintMovedRow(moved, left, top + y, kWidth, from.Row(top + y) + left, tinted.data() + at);
      WriteMovedRow(moved, left, top + y, kWidth, from.Row(top + y) + left, to.Row(top + y) + left,
                    written.data() + at);
    }
    benchmark::ClobberMemory();
  }
}

// One step of the depth on the same block, painted for the photo's depth: up by one, then back
// down by one the next time, and so on.
void PreviewStepRowsBench(benchmark::State& state, const std::string& name) {
  constexpr std::int32_t kWidth = 1600, kHeight = 1000;
  const Picture& from = BenchPicture(name);
  const Picture to(from.Width(), from.Height());
  const FillSetting setting = BenchFillSetting(name);
  const auto map = JoinDepthMap::Build(ExtractionKind::SeedFill, from, setting.pick);
  const std::int32_t left = (from.Width() - kWidth) / 2, top = (from.Height() - kHeight) / 2;
  std::vector<std::uint32_t> tinted(std::size_t{kWidth} * kHeight), written(tinted.size());
  const auto step = [&](std::int32_t before, std::int32_t after) {
    for (std::int32_t y = 0; y < kHeight; ++y) {
      const std::size_t at = std::size_t{kWidth} * static_cast<std::size_t>(y);
      StepMovedRows(*map, before, after, left, top + y, kWidth, from.Row(top + y) + left,
                    to.Row(top + y) + left, tinted.data() + at, written.data() + at);
    }
  };
  std::int64_t changed = 0;
  for (std::int32_t y = 0; y < kHeight; ++y) {
    for (std::int32_t x = left; x < left + kWidth; ++x)
      changed += map->JoinDepth(x, top + y) == setting.depth + 1;
  }
  for (std::int32_t y = 0; y < kHeight; ++y) {
    const std::size_t at = std::size_t{kWidth} * static_cast<std::size_t>(y);
    TintMovedRow(map->MovedAt(setting.depth), left, top + y, kWidth, from.Row(top + y) + left,
                 tinted.data() + at);
  }
  bool up = true;
  for (auto _ : state) {
    step(up ? setting.depth : setting.depth + 1, up ? setting.depth + 1 : setting.depth);
    up = !up;
    benchmark::ClobberMemory();
  }
  state.counters["changed"] = static_cast<double>(changed);
}

const bool registered = [] {
  RegisterOnPicture("JoinDepth", JoinDepthSeedFillBench, "photo24mp");
  RegisterOnPicture("JoinDepthWholeImage", JoinDepthWholeImageBench, "photo24mp");
  RegisterOnPicture("DryRunFill", DryRunFillBench, "photo24mp");
  RegisterOnPicture("JoinOrder", JoinOrderBench, "photo24mp");
  RegisterOnPicture("PreviewRows", PreviewRowsBench, "photo24mp");
  RegisterOnPicture("PreviewStepRows", PreviewStepRowsBench, "photo24mp");
  return true;
}();

}  // namespace
}  // namespace zorven
