/*
 * Keeps rendered screen pixels in square tiles, grouped by scale and pixel order, so that showing
 * an area again is mostly copying. Showing picks or creates the group, renders tiles it lacks,
 * redraws the stale rectangles of those it has, and copies the requested part out. Invalidating
 * renders nothing: it maps a changed source area to each group's screen and notes it on the tiles
 * already there, to be redrawn when next shown. It must therefore come between a change of pixels
 * and the next showing. A change of source size drops everything.
 */
#include "shown_tiles.h"

#include <algorithm>
#include <cstring>

namespace zorven {
namespace {

constexpr std::size_t kMaxStale = 4;  // beyond, a tile's stale pixels merge into one block

std::uint64_t Key(std::int32_t column, std::int32_t row) {
  // The column goes through 32 unsigned bits first, so that a negative one could not overwrite the
  // row's half. Row 1, column 2 gives 0x100000002.
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32 |
         static_cast<std::uint32_t>(column);
}

PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
  const std::int32_t left = std::max(a.left, b.left), top = std::max(a.top, b.top);
  const std::int32_t right = std::min(a.left + a.width, b.left + b.width);
  const std::int32_t bottom = std::min(a.top + a.height, b.top + b.height);
  if (left >= right || top >= bottom) return {};
  return {left, top, right - left, bottom - top};
}

// The tile rows or columns [first, last] that pixels [start, start + count) lie in.
std::pair<std::int32_t, std::int32_t> TileSpan(std::int32_t start, std::int32_t count) {
  // Needs a start of at least 0, since division truncates towards zero, and a count of at least 1.
  // From 0, kTile pixels lie in tile 0 alone; one more reaches tile 1.
  return {start / ShownTiles::kTile, (start + count - 1) / ShownTiles::kTile};
}

}  // namespace

ShownTiles::AtScale& ShownTiles::Find(Scale scale, PixelOrder order) {
  for (AtScale& at : scales_) {
    if (at.scale == scale && at.order == order) return at;
  }
  if (scales_.size() < kScales) return scales_.emplace_back(AtScale{scale, order, {}, 0});
  // The scale shown longest ago makes room.
  AtScale& oldest =
      *std::min_element(scales_.begin(), scales_.end(),
                        [](const AtScale& a, const AtScale& b) { return a.shown < b.shown; });
  oldest.scale = scale;
  oldest.order = order;
  // These tiles were drawn for the former scale and order, and their keys hold only column and
  // row, so they would pass for tiles of the new one.
  oldest.tiles.clear();
  return oldest;
}

void ShownTiles::Show(std::int32_t source_width, std::int32_t source_height, Scale scale,
                      PixelOrder order, const PixelRect& area, std::uint32_t* out,
                      std::ptrdiff_t stride, const Render& render) {
  if (area.IsEmpty()) return;
  if (source_width != source_width_ || source_height != source_height_) {
    // Comes before Find, because clearing removes the groups that its reference points into.
    Clear();
    source_width_ = source_width;
    source_height_ = source_height;
  }
  AtScale& at = Find(scale, order);
  // Each showing gets a higher stamp than the one before; Find evicts the group with the lowest.
  at.shown = ++clock_;
  // Scrolled far and wide at this scale: start afresh rather than grow without end.
  if (at.tiles.size() > kMaxTiles) at.tiles.clear();
  const PixelRect screen{0, 0, static_cast<std::int32_t>(scale.Extent(source_width)),
                         static_cast<std::int32_t>(scale.Extent(source_height))};
  const auto [first_row, last_row] = TileSpan(area.top, area.height);
  const auto [first_column, last_column] = TileSpan(area.left, area.width);
  for (std::int32_t row = first_row; row <= last_row; ++row) {
    for (std::int32_t column = first_column; column <= last_column; ++column) {
      // Tiles at the right and bottom edges are cut to the screen picture, though their storage
      // keeps full size and a row step of kTile.
      const PixelRect place = Intersection({column * kTile, row * kTile, kTile, kTile}, screen);
      // Creates the tile if it is missing; null pixels then mark it as not yet rendered.
      Tile& tile = at.tiles[Key(column, row)];
      const auto at_place = [&](std::int32_t x, std::int32_t y) {
        return tile.pixels.get() + static_cast<std::ptrdiff_t>(y - place.top) * kTile +
               (x - place.left);
      };
      if (!tile.pixels) {
        // Left uninitialised, as the render call is to fill `place`; what lies beyond it in an
        // edge tile is never copied out.
        tile.pixels = std::make_unique_for_overwrite<std::uint32_t[]>(
            static_cast<std::size_t>(kTile) * kTile);
        render(place, tile.pixels.get(), kTile);
      } else {
        for (const PixelRect& stale : tile.stale) {
          const PixelRect again = Intersection(stale, place);
          if (!again.IsEmpty()) render(again, at_place(again.left, again.top), kTile);
        }
      }
      tile.stale.clear();
      // If the area starts 10 pixels into a tile, that tile's part lands at column 0 of `out` and
      // the next tile's at kTile - 10.
      const PixelRect copy = Intersection(place, area);
      for (std::int32_t y = copy.top; y < copy.top + copy.height; ++y) {
        std::memcpy(
            out + static_cast<std::ptrdiff_t>(y - area.top) * stride + (copy.left - area.left),
            at_place(copy.left, y), static_cast<std::size_t>(copy.width) * sizeof(std::uint32_t));
      }
    }
  }
}

void ShownTiles::Invalidate(const PixelRect& area) {
  if (area.IsEmpty()) return;
  for (AtScale& at : scales_)
    InvalidateAt(at, area);
}

void ShownTiles::Invalidate(const PixelRect& area, int level) {
  if (area.IsEmpty()) return;
  for (AtScale& at : scales_) {
    // Groups that read another reduced copy keep their tiles as they are.
    if (ReductionLevel(at.scale) == level) InvalidateAt(at, area);
  }
}

bool ShownTiles::KeepsLevel(int level) const {
  return std::any_of(scales_.begin(), scales_.end(), [&](const AtScale& at) {
    // A group without tiles has nothing that could go stale, so it does not count.
    return !at.tiles.empty() && ReductionLevel(at.scale) == level;
  });
}

void ShownTiles::InvalidateAt(AtScale& at, const PixelRect& area) {
  if (at.tiles.empty()) return;
  // Uses the source size remembered from the last showing, the one these tiles were drawn for.
  const PixelRect screen{0, 0, static_cast<std::int32_t>(at.scale.Extent(source_width_)),
                         static_cast<std::int32_t>(at.scale.Extent(source_height_))};
  const PixelRect block = Intersection(ScreenBlockOf(at.scale, area), screen);
  if (block.IsEmpty()) return;
  const auto [first_row, last_row] = TileSpan(block.top, block.height);
  const auto [first_column, last_column] = TileSpan(block.left, block.width);
  for (std::int32_t row = first_row; row <= last_row; ++row) {
    for (std::int32_t column = first_column; column <= last_column; ++column) {
      const auto found = at.tiles.find(Key(column, row));
      // A missing tile needs no mark, since it will be rendered whole; find, unlike operator[],
      // does not create it.
      if (found == at.tiles.end()) continue;
      std::vector<PixelRect>& stale = found->second.stale;
      stale.push_back(Intersection(block, {column * kTile, row * kTile, kTile, kTile}));
      // Keeps the list short when a tile is invalidated repeatedly without being shown.
      MergeBeyond(stale, kMaxStale);
    }
  }
}

void ShownTiles::Clear() {
  scales_.clear();
}

std::size_t ShownTiles::Bytes() const {
  std::size_t tiles = 0;
  for (const AtScale& at : scales_)
    tiles += at.tiles.size();
  // Edge tiles count in full because their whole square is allocated; bookkeeping is left out.
  return tiles * kTile * kTile * sizeof(std::uint32_t);
}

}  // namespace zorven
