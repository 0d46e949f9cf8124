#pragma once

// Pictures on which the preview must show what Try Again does, and what Try Again does on them.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/picture.h"
#include "engine/pixel_mask.h"
#include "engine/point.h"
#include "engine/preview/join_depth_map.h"

namespace zorven::test_support {

struct PreviewCase {
  std::string name;
  Picture picture;  // the picture the pixels come from, as it was before the extraction
  Point pick;
};

// Realistic and hard pictures: a small photo (sky with noise and clouds over trees, birds), thin
// columns that fill the seed store, checkerboards, a spiral corridor, white barrier lines,
// emptied pixels, ties of few colours, runs several words wide, colours 255 away from the pick.
std::vector<PreviewCase> PreviewCases();

// Square rings of white wall, each open at one corner, the openings at opposite corners in turn,
// in colours 255 away from the middle pixel: from there, all of it joins only at 256, along a way
// that winds half round every ring.
Picture FarSpiral(std::int32_t size);

// What Try Again moves out of `from` at the depth, found by running the move itself on copies:
// the seed fill from the pick point, or the whole-image move with the pick point's colour
// (nothing when that is EmptyColor).
PixelMask FillMoves(const Picture& from, Point pick, std::int32_t depth);
PixelMask WholeImageMoves(const Picture& from, Point pick, std::int32_t depth);

// The pixels a predicate says move, as a mask.
PixelMask MaskOf(const MovedPixels& moved, std::int32_t width, std::int32_t height);

// "x,y" of the first pixel in which two masks differ, or "" when they agree.
std::string FirstDifference(const PixelMask& a, const PixelMask& b);

// A stored pixel tinted halfway to magenta, as the preview shows a pixel that moves.
std::uint32_t TintedPixel(std::uint32_t pixel);

// What the preview shows for the pixels `moved` out of `from` into `to`: `from` with them tinted,
// and `to` with them written in.
struct PreviewPair {
  Picture tinted, written_in;
};
PreviewPair PreviewOf(const Picture& from, const Picture& to, const PixelMask& moved);

// A picture of `like`'s size that differs from it at every pixel: what the other window holds.
Picture OtherPicture(const Picture& like);

}  // namespace zorven::test_support
