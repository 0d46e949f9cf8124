// The soft cut-out's alpha and colour pass on the photo after the benchmark's extraction of its
// sky: SOURCE cut out against RESULT, the PNG encoder left out. The counter is the band's size.

#include <benchmark/benchmark.h>

#include <string>

#include "bench_pictures.h"
#include "engine/cutout/soft_cutout.h"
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

const bool registered = [] {
  RegisterOnPicture("SoftEdgeCutout", SoftEdgeCutoutBench, "photo24mp");
  return true;
}();

}  // namespace
}  // namespace zorven
