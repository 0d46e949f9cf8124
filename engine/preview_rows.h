#pragma once

#include <cstdint>

#include "join_depth_map.h"

namespace zorven {

// The rows a picture window paints while the preview shows what Try Again would do at a depth:
// spans of count pixels of row y, from column x, as the pictures store them (0xFFBBGGRR).
//
// The window the pixels come from: each pixel that would move is tinted halfway to magenta
// (red (r + 255) / 2, green g / 2, blue (b + 255) / 2), the others are as they are. `from` and
// `out` point at pixel x of the row of the picture from before the extraction and of the image
// painted; they may be the same.
void TintMovedRow(const MovedPixels& moved, std::int32_t x, std::int32_t y, std::int32_t count,
                  const std::uint32_t* from, std::uint32_t* out);

// The other window: its picture from before the extraction with the pixels that would move
// written in from `from`. `out` may be `from` or `to`.
void WriteMovedRow(const MovedPixels& moved, std::int32_t x, std::int32_t y, std::int32_t count,
                   const std::uint32_t* from, const std::uint32_t* to, std::uint32_t* out);

}  // namespace zorven
