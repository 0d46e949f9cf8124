/*
 * Serves pictures by name to the benchmarks, along with the pick and depth to fill them at. Shared
 * pictures sit in one cache and are handed out read-only, so a run that fills one works on its own
 * copy, which RestoreInPlace can reset between passes. An unknown name throws.
 */
#include "bench_pictures.h"

#include <cstring>
#include <map>
#include <stdexcept>

#include "picture_generator.h"
#include "resources/start_picture.h"

namespace zorven {

Picture MakeBenchPicture(const std::string& name) {
  if (name == "photo24mp") return MakePhoto(6000, 4000);
  if (name == "scan4k") return MakeScan(3840, 2160);
  if (name == "comb1x") return MakeComb(3000, 2000);
  if (name == "comb4x") return MakeComb(6000, 4000);
  if (name == "far24mp") return MakeFarColours(6000, 4000);
  if (name == "start") return MakeStartPicture();
  throw std::invalid_argument("no benchmark picture named " + name);
}

const Picture& BenchPicture(const std::string& name) {
  static std::map<std::string, Picture> made;
  auto found = made.find(name);
  // The picture is made before the map is touched, so a name that throws leaves no entry. Map
  // nodes never move, so references handed out earlier stay valid.
  if (found == made.end()) found = made.emplace(name, MakeBenchPicture(name)).first;
  return found->second;
}

// "start" has no setting here, so asking for it throws.
FillSetting BenchFillSetting(const std::string& name) {
  if (name == "photo24mp") return {{3000, 1250}, 48};
  if (name == "scan4k") return {{100, 100}, 32};
  if (name == "comb1x" || name == "comb4x") return {{0, 0}, 32};
  if (name == "far24mp") return {{3000, 2000}, 32};
  throw std::invalid_argument("no fill setting for " + name);
}

void RestoreInPlace(Picture& picture, const Picture& original) {
  if (picture.Width() != original.Width() || picture.Height() != original.Height()) {
    picture = Picture(original.Width(), original.Height());
  }
  // The sizes match by now, so the copy fits: 3000 x 2000 pixels at 4 bytes are 24,000,000 bytes.
  std::memcpy(picture.MutableBits(), original.Bits(),
              static_cast<std::size_t>(original.PixelCount()) * sizeof(std::uint32_t));
}

std::int64_t CountEmpty(const Picture& picture) {
  std::int64_t n = 0;
  for (std::int64_t i = 0; i < picture.PixelCount(); ++i) {
    n += picture.Bits()[i] == Picture::kStoredEmpty;
  }
  return n;
}

// Passes on the name alone, so registering makes no picture.
void RegisterOnPicture(const char* family, void (*fn)(benchmark::State&, const std::string&),
                       const std::string& picture) {
  benchmark::RegisterBenchmark((std::string(family) + "/" + picture).c_str(), fn, picture)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

}  // namespace zorven
