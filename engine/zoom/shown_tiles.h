#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/pixel_rect.h"
#include "pixel_source.h"
#include "scale.h"

namespace zorven {

// Screen pixels of a source below 100% already worked out, kept in tiles for the scales shown
// last, so that showing one of them again (zooming back, scrolling back) copies pixels instead
// of averaging them anew. A change of the source marks the screen pixels that show it stale;
// those alone are worked out again when they are next shown.
class ShownTiles {
 public:
  static constexpr std::int32_t kTile = 64;       // screen pixels a side
  static constexpr std::size_t kScales = 2;       // scales kept
  static constexpr std::size_t kMaxTiles = 1024;  // at one scale: 4 M screen pixels

  // Works out screen pixels `area` into `out`, rows `stride` pixels apart.
  using Render =
      std::function<void(const PixelRect& area, std::uint32_t* out, std::ptrdiff_t stride)>;

  // Writes the screen pixels of `area` of a source of the given size shown at `scale`, in
  // `order`, into `out`: from kept tiles where they are up to date, through `render` (whole
  // tiles) elsewhere.
  void Show(std::int32_t source_width, std::int32_t source_height, Scale scale, PixelOrder order,
            const PixelRect& area, std::uint32_t* out, std::ptrdiff_t stride, const Render& render);
  // The source's pixels in `area` changed.
  void Invalidate(const PixelRect& area);
  // The same, told to the scales that read reduced copy `level` (0: the source itself) alone:
  // for a change reported level by level, each level's changed pixels at once.
  void Invalidate(const PixelRect& area, int level);
  // Whether tiles are kept at a scale that reads reduced copy `level`.
  bool KeepsLevel(int level) const;
  // Forgets every tile.
  void Clear();
  // The memory the tiles hold.
  std::size_t Bytes() const;

 private:
  struct Tile {
    std::unique_ptr<std::uint32_t[]> pixels;  // rows of kTile pixels
    std::vector<PixelRect> stale;             // screen pixels to work out again
  };
  struct AtScale {
    Scale scale;
    PixelOrder order;
    std::unordered_map<std::uint64_t, Tile> tiles;  // by row and column of tiles
    std::uint64_t shown = 0;                        // when it was last shown
  };

  AtScale& Find(Scale scale, PixelOrder order);
  void InvalidateAt(AtScale& at, const PixelRect& area);

  std::int32_t source_width_ = 0;
  std::int32_t source_height_ = 0;
  std::vector<AtScale> scales_;
  std::uint64_t clock_ = 0;
};

}  // namespace zorven
