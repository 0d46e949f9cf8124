#pragma once

#include <cstdint>

#include "engine/picture.h"

namespace zorven {

// Deterministic pictures for the benchmarks (see bench_pictures.h): the same size gives the same
// pixels on every machine.
Picture MakePhoto(std::int32_t width, std::int32_t height);
Picture MakeScan(std::int32_t width, std::int32_t height);
Picture MakeComb(std::int32_t width, std::int32_t height);
// A dark blue 64 x 64 square in the middle of a noisy red as far from it as colours go: the square
// joins the pick point at once, the red only at 256, found pixel by pixel after the flood.
Picture MakeFarColours(std::int32_t width, std::int32_t height);

}  // namespace zorven
