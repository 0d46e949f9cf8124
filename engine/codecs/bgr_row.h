#pragma once

#include <cstdint>

namespace zorven {

// Writes the leading pixels of a row of stored pixels (R, G, B, 0xFF bytes), sixteen at a time,
// as the B, G, R bytes of a 24-bit bitmap row, and returns how many it wrote (fewer than 16 are
// left for the caller). `dst` must be 16-byte aligned. Only where the CPU has AVX2.
std::int32_t EncodeBgrRowAvx2(const std::uint32_t* src, std::int32_t width, std::uint8_t* dst);

}  // namespace zorven
