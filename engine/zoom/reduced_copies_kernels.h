#pragma once

// The reduced copies' row kernel (reduced_copies_sse2.cpp).

#include <cstdint>

namespace zorven::kernels {

// out[i] = the rounded average, per channel, of the 2 x 2 block at column 2i of the two rows, four
// at a time; returns how many it made (a multiple of four, at most `pairs`).
std::int32_t AverageBlocksSse2(const std::uint32_t* upper, const std::uint32_t* lower,
                               std::int32_t pairs, std::uint32_t* out);

}  // namespace zorven::kernels
