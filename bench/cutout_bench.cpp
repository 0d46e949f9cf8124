// The soft cut-out's alpha and colour pass on the photo after the benchmark's extraction of its
// sky: SOURCE cut out against RESULT, the PNG encoder left out. The counter is the band's size.
// And what its PNG adds to the peak memory of a process that holds the two pictures.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "bench_pictures.h"
#include "engine/cutout/soft_cutout.h"
#include "engine/cutout/soft_cutout_png.h"
#include "engine/seed_fill.h"

namespace zorven {
namespace {

void SoftEdgeCutoutBench(benchmark::State& state, const std::string& name) {
  Picture source = BenchPicture(name);
  Picture result(source.Width(), source.Height());
  const FillSetting setting = BenchFillSetting(name);
  SeedFill fill;
  fill.RunSeedFill(source, result, setting.pick, setting.depth);
  std::int64_t band = 0;
  for (auto _ : state) {
    const SoftCutout cutout(source, result);
    band = cutout.BandPixels();
    benchmark::DoNotOptimize(band);
  }
  state.counters["band"] = static_cast<double>(band);
}

// A line of /proc/self/status in bytes: VmRSS, resident now, or VmHWM, the peak since the last
// reset; -1 when it cannot be read.
std::int64_t StatusBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field + ":", 0) == 0) return std::stoll(line.substr(field.size() + 1)) * 1024;
  }
  return -1;
}

// Sets the peak back to what is resident now (Linux 4.0 on).
bool ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5" << std::flush;
  return clear.good();
}

// The soft cut-out's PNG encoded into memory, as a save does before it writes the file, after the
// extraction of the photo's sky, with the pictures made for this run alone. The counter is the
// peak resident memory during the encoding above what was resident just before, in bytes a pixel.
// Read it from a run of its own (--benchmark_filter=SoftCutoutPeak): memory that benchmarks before
// it freed, and the heap kept, would take part of the encoding's share.
void SoftCutoutPeakBench(benchmark::State& state, const std::string& name) {
  Picture source = MakeBenchPicture(name);
  Picture result(source.Width(), source.Height());
  const FillSetting setting = BenchFillSetting(name);
  SeedFill().RunSeedFill(source, result, setting.pick, setting.depth);
  double added = 0;
  for (auto _ : state) {
    const std::int64_t before = StatusBytes("VmRSS");
    if (before < 0 || !ResetPeak()) {
      state.SkipWithError("no resident memory figures in /proc/self");
      break;
    }
    const std::vector<std::uint8_t> png = EncodeSoftCutoutPng(SoftCutout(source, result));
    benchmark::DoNotOptimize(png.data());
    added = static_cast<double>(StatusBytes("VmHWM") - before) /
            static_cast<double>(source.PixelCount());
  }
  state.counters["added B/px"] = added;
}

const bool registered = [] {
  RegisterOnPicture("SoftEdgeCutout", SoftEdgeCutoutBench, "photo24mp");
  benchmark::RegisterBenchmark("SoftCutoutPeak/photo24mp", SoftCutoutPeakBench, "photo24mp")
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  return true;
}();

}  // namespace
}  // namespace zorven
