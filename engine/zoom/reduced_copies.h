#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/pixel_rect.h"
#include "pixel_source.h"
#include "scale.h"
#include "shown_tiles.h"

namespace zorven {

// Reduced copies of a pixel source at 1/2, 1/4, ... 1/64 of its size, each pixel the average of
// a 2 x 2 block of the copy one size up (of fewer pixels along an odd right or bottom edge),
// each weighed by the source pixels it stands for (fewer in the last column and row), so
// that a view far below 100% reads a few pixels per screen pixel instead of the whole picture;
// and the source as shown at the scales shown last (ShownTiles). A copy is made when it is first
// asked for; changes of the source are reported as blocks and brought into the copies when one
// is next asked for, so their cost follows the changed area.
class ReducedCopies {
 public:
  static constexpr int kDeepest = kDeepestCopy;

  struct Level {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::unique_ptr<std::uint32_t[]> pixels;  // rows of width stored pixels

    const std::uint32_t* Row(std::int32_t y) const {
      return pixels.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    }
    std::uint32_t* MutableRow(std::int32_t y) {
      return pixels.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    }
  };

  // The source's pixels in `area` changed.
  void Invalidate(const PixelRect& area);
  // All of the source changed, its size perhaps too.
  void InvalidateAll();
  // All of the source changed, and it is now `width` x `height`: copies of another size give
  // their memory back at once rather than when a copy is next asked for.
  void SourceChanged(std::int32_t width, std::int32_t height);
  // The source's pixels listed changed, each y << 16 | x: the copies made so far and the kept
  // screen pixels are brought up to date for them alone, at once, from `source` as it is now, so
  // that the cost follows the number of pixels however scattered they lie (a block around them
  // could be the whole picture).
  void PixelsChanged(std::span<const std::uint32_t> pixels, const PixelSource& source);
  // Copy `level` (1 for half size .. kDeepest) of `source`, up to date.
  const Level& Get(int level, const PixelSource& source);
  // Gives the copies' memory back, and the kept screen pixels'; they are made again when next
  // asked for.
  void Release();
  // The memory held: the copies, the kept screen pixels and what keeps them up to date.
  std::size_t Bytes() const;
  // The source as shown at the scales shown last.
  ShownTiles& Shown() { return shown_; }

 private:
  // Beyond this many separate changed blocks, they are merged into the block holding them all.
  static constexpr std::size_t kMaxStaleBlocks = 16;

  void BringUpToDate(const PixelSource& source);
  // Recomputes the pixels of `block` (in the level's own pixels) of copy `level`.
  void Reduce(int level, const PixelSource& source, const PixelRect& block);
  // Recomputes the pixels of copy `level` (and the kept screen pixels that read them) whose bits
  // are set in changed_[level - 1], clearing them, and marks their pixels in the copy below.
  void ReduceMarked(int level, int deepest, const PixelSource& source);

  std::int32_t source_width_ = 0;
  std::int32_t source_height_ = 0;
  std::vector<Level> levels_;     // levels_[k - 1] is copy k; only those asked for so far
  std::vector<PixelRect> stale_;  // source blocks changed since the copies were made
  bool all_stale_ = false;
  ShownTiles shown_;
  // Per copy, a bit for each pixel changed by PixelsChanged and not yet reduced anew: rows of
  // words; all clear between calls.
  std::vector<std::vector<std::uint64_t>> changed_;
  std::vector<std::uint32_t> scratch_;  // source rows read for copy 1
};

}  // namespace zorven
