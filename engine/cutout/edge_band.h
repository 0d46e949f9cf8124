#pragma once

// Which picture holds each pixel of a cut-out, and the band along the border between the object
// and its backdrop where the soft edge is worked out.

#include <cstdint>
#include <vector>

#include "engine/large_block.h"
#include "engine/picture.h"
#include "row_ahead.h"

namespace zorven {

// Which picture holds a pixel.
enum PixelKind : std::uint8_t {
  kNeither = 0,   // white in both: the start picture's white, barrier lines
  kObject = 1,    // not white in the picture cut out
  kBackdrop = 2,  // white there, not white in the other picture
};

// Whether the passes over a cut-out's rows take a second thread for half of them. Starting and
// joining one costs some 30 microseconds here, what the lightest pass (the white pixels) takes
// over a quarter of a million pixels: from a million on, halving a pass saves well more.
inline constexpr std::int64_t kPixelsWorthAThread = std::int64_t{1} << 20;

// The columns [begin, end) of a row that may hold band pixels; empty when begin >= end.
struct ColumnSpan {
  std::int32_t begin = 0;
  std::int32_t end = 0;
};

// Takes the rows of the band as they are found, each once and in order: the bits of the row's
// pixels that are in the band and held by either picture (a row's words, as in EdgeBand; valid
// during the call), and the columns that may hold them; returns whether it wants more rows.
class BandRowSink {
 public:
  virtual bool Take(std::int32_t y, const std::uint64_t* held, ColumnSpan span) = 0;

 protected:
  ~BandRowSink() = default;
};

// The band's rows [begin, end) of `object` beside `backdrop` (see FindEdgeBand), into `sink`,
// until it wants no more. The rows are found in one pass that reads the object's rows from a few
// before `begin` to a few past `end`, to find their white pixels, and the other picture only near
// the border. The pass keeps `ahead` on the object's row after the one it reads next, whose lines
// the sink's work may ask for too.
void FindBandRows(const Picture& object, const Picture& backdrop, std::int32_t edge_width,
                  std::int32_t begin, std::int32_t end, BandRowSink& sink, RowAhead& ahead);

// The band of a whole picture as a bitmap, a bit a pixel (pixel x of row y is bit x % 64 of word
// y * words + x / 64).
struct EdgeBand {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::size_t words = 0;  // a row's words
  LargeBlock storage;
  std::uint64_t* held_in_band = nullptr;  // in the band and held by either picture
  std::vector<ColumnSpan> rows;           // one a row
  // Share the caller's pixels: tell the kinds apart.
  Picture object;
  Picture backdrop;

  std::size_t Word(std::int32_t x, std::int32_t y) const {
    return static_cast<std::size_t>(y) * words + static_cast<std::size_t>(x) / 64;
  }
  static std::uint64_t Bit(std::int32_t x) { return std::uint64_t{1} << (x % 64); }

  std::uint8_t HeldBy(std::int32_t x, std::int32_t y) const {
    if (object.Row(y)[x] != Picture::kStoredEmpty) return kObject;
    return backdrop.Row(y)[x] != Picture::kStoredEmpty ? kBackdrop : kNeither;
  }
  // Whether a pixel held by either picture lies in the band.
  bool InBand(std::int32_t x, std::int32_t y) const {
    return (held_in_band[Word(x, y)] & Bit(x)) != 0;
  }
};

// The kinds of the pixels of `object` beside `backdrop` (the same size), and the band: every
// pixel held by either within edge_width - 1 pixels (in both directions) of an object or backdrop
// pixel that has the other kind among its eight neighbours, so edge_width pixels on each side of
// the border.
EdgeBand FindEdgeBand(const Picture& object, const Picture& backdrop, std::int32_t edge_width);

}  // namespace zorven
