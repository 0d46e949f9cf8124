#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/picture.h"
#include "engine/point.h"

namespace zorven {

// The benchmark pictures by name, made once per process by the generator:
//   photo24mp  6000 x 4000: a sky gradient with noise and soft clouds over a jagged tree line, a
//              building and a few hundred small birds; pick (3000, 1250) at depth 48 moves the sky.
//   scan4k     3840 x 2160: off-white paper with noise and shading and dark glyph-like text; pick
//              (100, 100) at depth 32 moves the paper.
//   comb1x     3000 x 2000 and comb4x 6000 x 4000: one-pixel teeth in every second column joined
//   comb4x     by the bottom row; pick (0, 0) at depth 32 moves the comb one pixel at a time.
//   start      the program's 353 x 300 start picture, the small one of the drawing benchmarks.
//   far24mp    6000 x 4000: a dark 64 x 64 square in a noisy red 255 away from it; pick (3000,
//              2000) at depth 32 moves the square, and the red joins only at 256: the picture
//              whose join-depth map takes longest.
// No pixel is pure white, so that every picture fills the same with or without the empty colour.
const Picture& BenchPicture(const std::string& name);
// The same picture made anew and kept by no one else: for the runs that measure peak memory.
Picture MakeBenchPicture(const std::string& name);

// Where and how deep each picture is filled.
struct FillSetting {
  Point pick;
  std::int32_t depth;
};
FillSetting BenchFillSetting(const std::string& name);

// Puts `original` into `picture`'s own storage, so that the timed part starts from warm, unshared
// memory, as the program's own pictures are.
void RestoreInPlace(Picture& picture, const Picture& original);

// How many pixels of the picture are EmptyColor: the pixels a fill moved out of it.
std::int64_t CountEmpty(const Picture& picture);

// Registers `fn` on a picture as FAMILY/PICTURE, timed in real milliseconds like every benchmark
// that the goals compare it with.
void RegisterOnPicture(const char* family, void (*fn)(benchmark::State&, const std::string&),
                       const std::string& picture);

}  // namespace zorven
