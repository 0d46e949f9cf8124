// Opening a 24-megapixel PNG file through libpng, a figure to compare with opening it as a JPEG:
// what a lossless picture costs to read. The file is the picture saved as this program saves an
// opaque PNG.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench_pictures.h"
#include "engine/codecs/png_codec.h"
#include "files/png_file.h"

namespace zorven {
namespace {

void PngDecodeBench(benchmark::State& state, const std::string& name) {
  const std::vector<std::uint8_t> file = EncodePng(BenchPicture(name), PngAlpha::Opaque);
  for (auto _ : state) {
    const Picture picture = DecodePng(file);
    benchmark::DoNotOptimize(picture.Bits());
  }
  state.counters["B/px"] =
      static_cast<double>(file.size()) / static_cast<double>(BenchPicture(name).PixelCount());
}

const bool registered = [] {
  RegisterOnPicture("PngDecode", PngDecodeBench, "photo24mp");
  return true;
}();

}  // namespace
}  // namespace zorven
