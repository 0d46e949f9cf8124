// The kinds of a cut-out's pixels and its band: one pass that classifies every pixel, then one
// that finds the border row by row and marks the band around its runs.

#include "edge_band.h"

#include <algorithm>

namespace zorven {
namespace {

void ClassifyRow(const std::uint32_t* object, const std::uint32_t* backdrop, std::int32_t width,
                 std::uint8_t* kinds) {
  for (std::int32_t x = 0; x < width; ++x) {
    const bool in_object = object[x] != Picture::kStoredEmpty;
    const bool in_backdrop = backdrop[x] != Picture::kStoredEmpty;
    kinds[x] =
        static_cast<std::uint8_t>(in_object ? kObject : (in_backdrop ? kBackdrop : kNeither));
  }
}

// For the row between `above` and `below` (either null beyond the picture), which of its pixels
// lie on the border: an object pixel with a backdrop pixel among its eight neighbours, or the
// other way round. Nonzero in `border` for those.
void FindBorder(const std::uint8_t* above, const std::uint8_t* row, const std::uint8_t* below,
                std::int32_t width, std::vector<std::uint8_t>& column,
                std::vector<std::uint8_t>& border) {
  for (std::int32_t x = 0; x < width; ++x) {
    std::uint8_t k = row[x];
    if (above != nullptr) k |= above[x];
    if (below != nullptr) k |= below[x];
    column[x] = k & kHeldBy;
  }
  // The other kind of each pixel: kObject and kBackdrop swapped, kNeither stays 0.
  const auto other = [&](std::int32_t x) {
    const std::uint8_t k = row[x] & kHeldBy;
    return static_cast<std::uint8_t>(((k << 1) | (k >> 1)) & kHeldBy);
  };
  if (width == 1) {
    border[0] = column[0] & other(0);
    return;
  }
  border[0] = (column[0] | column[1]) & other(0);
  for (std::int32_t x = 1; x + 1 < width; ++x)
    border[x] = (column[x - 1] | column[x] | column[x + 1]) & other(x);
  border[width - 1] = (column[width - 2] | column[width - 1]) & other(width - 1);
}

void MarkBand(EdgeBand& band, std::int32_t y, std::int32_t first, std::int32_t last,
              std::int32_t reach) {
  const std::int32_t left = std::max(0, first - reach);
  const std::int32_t right = std::min(band.width, last + 1 + reach);
  const std::int32_t top = std::max(0, y - reach);
  const std::int32_t bottom = std::min(band.height, y + 1 + reach);
  for (std::int32_t row = top; row < bottom; ++row) {
    std::uint8_t* kinds = band.kinds.data() + static_cast<std::size_t>(row) * band.width;
    for (std::int32_t x = left; x < right; ++x)
      kinds[x] |= kInBand;
    ColumnSpan& span = band.rows[static_cast<std::size_t>(row)];
    if (span.begin >= span.end) {
      span = {left, right};
    } else {
      span = {std::min(span.begin, left), std::max(span.end, right)};
    }
  }
}

}  // namespace

EdgeBand FindEdgeBand(const Picture& object, const Picture& backdrop, std::int32_t edge_width) {
  RequireSameSize(object, backdrop);
  EdgeBand band;
  band.width = object.Width();
  band.height = object.Height();
  band.kinds.resize(static_cast<std::size_t>(object.PixelCount()));
  band.rows.resize(static_cast<std::size_t>(band.height));
  if (object.IsEmpty()) return band;
  const auto w = static_cast<std::size_t>(band.width);
  for (std::int32_t y = 0; y < band.height; ++y) {
    ClassifyRow(object.Row(y), backdrop.Row(y), band.width, band.kinds.data() + y * w);
  }
  std::vector<std::uint8_t> column(w), border(w);
  const std::int32_t reach = edge_width - 1;
  for (std::int32_t y = 0; y < band.height; ++y) {
    const std::uint8_t* row = band.kinds.data() + y * w;
    FindBorder(y > 0 ? row - w : nullptr, row, y + 1 < band.height ? row + w : nullptr, band.width,
               column, border);
    // Runs of border pixels are marked together: the band around a run is one block.
    const std::uint8_t* const begin = border.data();
    const std::uint8_t* const end = begin + w;
    const std::uint8_t* at = begin;
    while ((at = std::find_if(at, end, [](std::uint8_t b) { return b != 0; })) != end) {
      const std::uint8_t* run_end = std::find(at, end, std::uint8_t{0});
      MarkBand(band, y, static_cast<std::int32_t>(at - begin),
               static_cast<std::int32_t>(run_end - begin) - 1, reach);
      at = run_end;
    }
  }
  return band;
}

}  // namespace zorven
