#pragma once

// For the live preview: the rows both picture windows paint while it shows.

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

// After a step of the depth from `before` to `after` (1 to 256), repaints in the rows of both
// windows, painted for `before`, only the pixels whose moving changed: tinted and written in
// where they join, as they were where they leave. Reads no pixel that does not change, so that a
// step costs little more than a look at the keys. A step to or from depth 256 of the seed fill
// paints the span anew for `after`.
void StepMovedRows(const JoinDepthMap& map, std::int32_t before, std::int32_t after, std::int32_t x,
                   std::int32_t y, std::int32_t count, const std::uint32_t* from,
                   const std::uint32_t* to, std::uint32_t* from_view, std::uint32_t* to_view);

}  // namespace zorven
