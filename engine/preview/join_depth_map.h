#pragma once

// For the live preview: the depth at which Try Again would first move each pixel, so that what
// it would move at any depth is a threshold.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stop_token>

#include "build_stop.h"
#include "engine/large_block.h"
#include "engine/picture.h"
#include "engine/pixel_mask.h"
#include "engine/point.h"

namespace zorven {

// The two kinds of extraction that Try Again repeats.
enum class ExtractionKind { SeedFill, WholeImage };

// Which pixels move at one depth, in the form the row painters read: either the pixels whose key
// is below a limit, or the pixels of a mask.
struct MovedPixels {
  // Used when `mask` is null: pixel (x, y) moves when keys[y * key_stride + x] < limit.
  const std::uint8_t* keys = nullptr;
  std::size_t key_stride = 0;
  std::uint8_t limit = 0;
  const PixelMask* mask = nullptr;

  bool Test(std::int32_t x, std::int32_t y) const {
    return mask != nullptr ? mask->Test(x, y)
                           : keys[static_cast<std::size_t>(y) * key_stride + x] < limit;
  }
};

// For each pixel of the picture the pixels come from, the smallest depth at which repeating an
// extraction from the same pick point would move it; after that, what moves at any depth is a
// threshold. One byte a pixel: the depth less one, where 255 stands for "at 256 or never", and
// for the seed fill a mask of the pixels that move at 256.
//
// Seed fill: a pixel joins at the smallest depth d for which a 4-connected path of pixels that
// pass the fill test at d leads to it from the pick point: the largest "largest channel
// difference from the pick point's colour, plus one" along the best path. EmptyColor never
// joins, nor does anything cut off from the pick point by it. Where the fill's store drops no
// seed, this is exactly what the fill moves.
//
// Whole-image move: a pixel joins at its largest channel difference from the pick point's
// colour, at least 1; EmptyColor never. Exactly what the move moves, at every depth.
class JoinDepthMap {
 public:
  static constexpr std::uint8_t kLate = 255;  // joins at 256 or never
  static constexpr std::int32_t kNever = 0;   // what JoinDepth says of a pixel that never joins

  // The map of `from` (the picture as it was before the extraction) for the extraction of that
  // kind from `pick`. Empty when `stop` was requested before it was done; it looks a fraction of
  // a millisecond of work apart.
  static std::optional<JoinDepthMap> Build(ExtractionKind kind, const Picture& from, Point pick,
                                           std::stop_token stop = {});
  static std::optional<JoinDepthMap> Build(ExtractionKind kind, const Picture& from, Point pick,
                                           BuildStop& stop);

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }

  // The keys of a row: each pixel's join depth less one, or kLate. Rows are KeyStride() apart.
  const std::uint8_t* KeyRow(std::int32_t y) const {
    return Keys() + static_cast<std::size_t>(y) * stride_;
  }
  std::size_t KeyStride() const { return stride_; }
  // 1 to 256, or kNever.
  std::int32_t JoinDepth(std::int32_t x, std::int32_t y) const;

  // What moves at `depth` (1 to 256). Valid while the map lives.
  MovedPixels MovedAt(std::int32_t depth) const;

  // Whether MovedAt is what the extraction moves (for the seed fill: wherever its store drops no
  // seed). Only a seed fill from an EmptyColor pick point says no: its passes then reach pixels
  // that no depth describes, and only a dry run of the fill tells.
  bool Exact() const { return exact_; }

  // The memory the map holds.
  std::size_t Bytes() const { return keys_.Bytes() + joins_at_256_.Bytes(); }

 private:
  static constexpr std::int32_t kRowsBetweenStopChecks = 64;

  // With keys not yet set.
  JoinDepthMap(ExtractionKind kind, std::int32_t width, std::int32_t height);
  // Faults the keys in and sets every one to kLate, a slice at a time. False when `stop` was
  // requested first.
  bool FillLate(BuildStop& stop);
  const std::uint8_t* Keys() const { return static_cast<const std::uint8_t*>(keys_.Data()); }
  std::uint8_t* MutableKeys() { return static_cast<std::uint8_t*>(keys_.Data()); }

  ExtractionKind kind_;
  std::int32_t width_;
  std::int32_t height_;
  std::size_t stride_;
  LargeBlock keys_;
  PixelMask joins_at_256_;  // seed fill only; the whole-image move moves the same at 256 as at 255
  bool exact_ = true;
};

}  // namespace zorven
