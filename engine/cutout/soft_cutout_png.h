// The PNG bytes of a soft cut-out: the one encoding that zorven-extract and the program's save
// share.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/cutout/soft_cutout.h"

namespace zorven {

// 32-bit RGBA, straight alpha, through the PNG writer of the codecs, with only a few rows made at a
// time. Throws CodecError as EncodePngRgbaRows does.
std::vector<std::uint8_t> EncodeSoftCutoutPng(const SoftCutout& cutout);

}  // namespace zorven
