// The band of a whole picture: its rows as they are found, copied into one bitmap.

#include "edge_band.h"

#include <algorithm>

#include "engine/two_stripes.h"

namespace zorven {
namespace {

// Copies each row into the whole picture's bitmap.
class WholeBand final : public BandRowSink {
 public:
  explicit WholeBand(EdgeBand& band) : band_(band) {}
  bool Take(std::int32_t y, const std::uint64_t* held, ColumnSpan span) override {
    // Row y starts at word y * words: with 2 words a row, row 3 fills words 6 and 7.
    std::copy(held, held + band_.words,
              band_.held_in_band + static_cast<std::size_t>(y) * band_.words);
    band_.rows[static_cast<std::size_t>(y)] = span;
    // The bitmap needs every row, so the pass is not ended early.
    return true;
  }

 private:
  EdgeBand& band_;
};

}  // namespace

EdgeBand FindEdgeBand(const Picture& object, const Picture& backdrop, std::int32_t edge_width) {
  RequireSameSize(object, backdrop);
  EdgeBand band;
  band.width = object.Width();
  band.height = object.Height();
  // Rounded up to whole words: a width of 64 takes 1 word, 65 takes 2.
  band.words = (static_cast<std::size_t>(band.width) + 63) / 64;
  band.storage =
      LargeBlock(band.words * static_cast<std::size_t>(band.height) * sizeof(std::uint64_t));
  band.held_in_band = static_cast<std::uint64_t*>(band.storage.Data());
  // Sized before the pass, because Take writes by row index and never grows it, even with two
  // stripes filling rows at once.
  band.rows.resize(static_cast<std::size_t>(band.height));
  band.object = object;
  band.backdrop = backdrop;
  if (object.IsEmpty()) return band;
  OverTwoStripes(band.height, object.PixelCount() >= kPixelsWorthAThread,
                 [&](int, std::int32_t begin, std::int32_t end) {
                   // Each stripe has its own sink and look-ahead; the band is shared, but the
                   // stripes write different rows of it.
                   WholeBand whole(band);
                   RowAhead ahead;
                   FindBandRows(object, backdrop, edge_width, begin, end, whole, ahead);
                 });
  return band;
}

}  // namespace zorven
