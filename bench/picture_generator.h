#pragma once

#include <cstdint>

#include "engine/picture.h"

namespace zorven {

// Deterministic pictures for the benchmarks (see bench_pictures.h): the same size gives the same
// pixels on every machine.
Picture MakePhoto(std::int32_t width, std::int32_t height);
Picture MakeScan(std::int32_t width, std::int32_t height);
Picture MakeComb(std::int32_t width, std::int32_t height);

}  // namespace zorven
