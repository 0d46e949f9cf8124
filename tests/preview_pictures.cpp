#include "preview_pictures.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <sstream>

#include "bench/picture_generator.h"
#include "engine/canvas.h"
#include "engine/pixel_moves.h"
#include "engine/seed_fill.h"
#include "text_picture.h"

namespace zorven::test_support {
namespace {

// A pixel counts as moved when it had a colour before and is white after, so pixels that were
// white at the start do not enter the mask. Both pictures must have the same size, as after is
// read at before's coordinates.
PixelMask EmptiedBy(const Picture& before, const Picture& after) {
  PixelMask moved(before.Width(), before.Height());
  for (std::int32_t y = 0; y < before.Height(); ++y) {
    for (std::int32_t x = 0; x < before.Width(); ++x) {
      if (before.Pixel(x, y) != EmptyColor && after.Pixel(x, y) == EmptyColor) moved.Set(x, y);
    }
  }
  return moved;
}

// A row one pixel high, its colour drifting away from the middle both ways: the only ways run
// across words of 64 pixels, to the left and to the right.
Picture Row(std::int32_t width) {
  Picture p(width, 1);
  // With width 200, x = 100 gives red 100, x = 103 gives 100 + 1 + 1 = 102 and x = 0 gives 133.
  // The x % 2 term makes neighbours differ even within a step of three.
  for (std::int32_t x = 0; x < width; ++x)
    p.SetPixel(x, 0, Rgb(100 + std::abs(x - width / 2) / 3 + x % 2, 100, 100));
  return p;
}

// A column one pixel wide of the given colours from the top down.
Picture Column(const std::vector<ColorValue>& colours) {
  Picture p(1, static_cast<std::int32_t>(colours.size()));
  for (std::size_t y = 0; y < colours.size(); ++y)
    p.SetPixel(0, static_cast<std::int32_t>(y), colours[y]);
  return p;
}

Picture Checkerboard(std::int32_t size, ColorValue a, ColorValue b) {
  Picture p(size, size);
  for (std::int32_t y = 0; y < size; ++y) {
    for (std::int32_t x = 0; x < size; ++x)
      p.SetPixel(x, y, (x + y) % 2 == 0 ? a : b);
  }
  return p;
}

// Square rings of white wall, each open at one corner, the openings at opposite corners in turn:
// the way from the middle out winds half round every ring. The colour drifts from ring to ring,
// so that pixels farther out join at larger depths.
Picture Spiral(std::int32_t size) {
  Picture p(size, size);
  p.Fill(Rgb(40, 90, 160));
  Canvas canvas(p);
  canvas.pen = {EmptyColor, 1, PenMode::Copy};
  for (std::int32_t ring = 0;; ++ring) {
    // Walls lie two pixels apart, leaving a corridor of one. For size 31 the rings run from 1..29
    // to 13..17, and the next would be 15..15, which ends the loop with the middle at (15, 15)
    // open.
    const std::int32_t lo = 2 * ring + 1, hi = size - 2 - 2 * ring;
    if (lo >= hi) break;
    canvas.Line({lo, lo}, {hi, lo});
    canvas.Line({hi, lo}, {hi, hi});
    canvas.Line({hi, hi}, {lo, hi});
    canvas.Line({lo, hi}, {lo, lo});
    const Point door = ring % 2 == 0 ? Point{lo + 1, lo} : Point{hi - 1, hi};
    p.SetPixel(door.X, door.Y, Rgb(40, 90, 160));
  }
  int step = 0;
  for (std::int32_t y = 0; y < size; ++y) {
    for (std::int32_t x = 0; x < size; ++x) {
      // Walls are told from ways by their white, so the doors have to be coloured before this
      // pass.
      if (p.Pixel(x, y) == EmptyColor) continue;
      const int ring = std::min({x, y, size - 1 - x, size - 1 - y});
      p.SetPixel(x, y, Rgb(40 + 9 * ring + (step++ % 3), 90, 160 - 5 * ring));
    }
  }
  return p;
}

// A gradient crossed by white lines of one and two pixels.
Picture BarrierLines(std::int32_t w, std::int32_t h) {
  Picture p(w, h);
  for (std::int32_t y = 0; y < h; ++y) {
    for (std::int32_t x = 0; x < w; ++x)
      p.SetPixel(x, y, Rgb(100 + x, 150 - y, 60 + (x * y) % 7));
  }
  Canvas canvas(p);
  canvas.pen = {EmptyColor, 1, PenMode::Copy};
  canvas.Line({0, h / 3}, {w - 4, h / 2});  // leaves a way round its end
  canvas.pen.width = 2;
  canvas.Line({w / 2, 0}, {w / 3, h - 1});
  return p;
}

// Noise from a few colours close together, some pixels emptied: many ties and holes.
Picture Noise(std::uint32_t seed, std::int32_t w, std::int32_t h, int colours, int white_percent) {
  std::mt19937 random(seed);
  Picture p(w, h);
  for (std::int32_t y = 0; y < h; ++y) {
    for (std::int32_t x = 0; x < w; ++x) {
      if (static_cast<int>(random() % 100) < white_percent) {
        p.SetPixel(x, y, EmptyColor);
      } else {
        const int v = static_cast<int>(random() % static_cast<unsigned>(colours));
        // With three colours v is 0 to 2 and blue is 140, 151 or 162, so many pixels lie at the
        // same distance from the pick.
        p.SetPixel(x, y, Rgb(90 + 7 * v, 120 - 3 * v, 140 + 11 * v));
      }
    }
  }
  return p;
}

// One colour in long runs between scattered obstacles: runs several words wide.
Picture WideRuns(std::int32_t w, std::int32_t h) {
  Picture p(w, h);
  p.Fill(Rgb(70, 90, 110));
  std::mt19937 random(11);
  for (int i = 0; i < 40; ++i) {
    const auto x = static_cast<std::int32_t>(random() % w),
               y = static_cast<std::int32_t>(random() % h);
    const auto len = static_cast<std::int32_t>(random() % 120);
    for (std::int32_t k = 0; k < len; ++k) {
      // Even rounds draw along the row and may run off the right edge, where SetPixel does
      // nothing; odd rounds draw down the column and wrap round, as up to 119 pixels exceed a
      // height of 12. Rounds 2, 6 and so on to 38 differ from the ground by i, in red alone.
      if (i % 2 == 0) {
        p.SetPixel(x + k, y, i % 4 == 0 ? EmptyColor : Rgb(70 + i, 90, 110));
      } else {
        p.SetPixel(x, (y + k) % h, Rgb(20, 200, 10 + i));
      }
    }
  }
  return p;
}

}  // namespace

// The spiral in colours 255 away from its middle pixel: from there, all of it joins only at 256,
// along the winding way.
Picture FarSpiral(std::int32_t size) {
  Picture p = Spiral(size);
  for (std::int32_t y = 0; y < size; ++y) {
    for (std::int32_t x = 0; x < size; ++x) {
      const ColorValue c = p.Pixel(x, y);
      if (c != EmptyColor) p.SetPixel(x, y, Rgb(255, Green(c), Blue(c)));
    }
  }
  p.SetPixel(size / 2, size / 2, Rgb(0, 90, 160));
  return p;
}

std::vector<PreviewCase> PreviewCases() {
  const ColorValue a = DefaultLegend().at('a');
  std::vector<ColorValue> drifting;
  for (int y = 0; y < 30; ++y)
    drifting.push_back(Rgb(100 + 3 * y, 100, 100));
  return {
      {"Photo", MakePhoto(240, 160), {120, 50}},
      {"ColumnThatFillsTheStore", Column(std::vector<ColorValue>(40, a)), {0, 38}},
      {"DriftingColumnThatFillsTheStore", Column(drifting), {0, 27}},
      {"RowAcrossWords", Row(200), {100, 0}},
      {"CombOfOnePixelTeeth",
       PictureFromText({"a.a.a.a", "a.a.a.a", "a.a.a.a", "aaaaaaa"}),
       {0, 0}},
      {"Checkerboard", Checkerboard(13, Rgb(90, 90, 90), Rgb(96, 90, 87)), {6, 6}},
      {"CheckerboardOfFarColours", Checkerboard(9, a, DefaultLegend().at('b')), {0, 0}},
      {"Spiral", Spiral(31), {15, 15}},
      {"FarSpiral", FarSpiral(31), {15, 15}},
      {"BarrierLines", BarrierLines(70, 40), {5, 5}},
      {"EmptiedPixels", Noise(3, 37, 23, 12, 20), {18, 11}},
      {"TiesOfFewColours", Noise(4, 70, 9, 3, 0), {0, 8}},
      {"WideRuns", WideRuns(300, 12), {150, 6}},
      {"ColoursFarthestFromThePick", PictureFromText({"##w#w", "w##ww", "..wwA", "w.#w#"}), {0, 0}},
  };
}

PixelMask FillMoves(const Picture& from, Point pick, std::int32_t depth) {
  // The fill empties f, so from stays as it was for the comparison; t just takes the pixels.
  Picture f = from, t(from.Width(), from.Height());
  SeedFill().RunSeedFill(f, t, pick, depth);
  return EmptiedBy(from, f);
}

PixelMask WholeImageMoves(const Picture& from, Point pick, std::int32_t depth) {
  Picture f = from, t(from.Width(), from.Height());
  const ColorValue ref = from.Pixel(pick.X, pick.Y);
  if (ref != EmptyColor) WholeImageMove(f, t, ref, depth);
  return EmptiedBy(from, f);
}

PixelMask MaskOf(const MovedPixels& moved, std::int32_t width, std::int32_t height) {
  PixelMask mask(width, height);
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      if (moved.Test(x, y)) mask.Set(x, y);
    }
  }
  return mask;
}

std::string FirstDifference(const PixelMask& a, const PixelMask& b) {
  for (std::int32_t y = 0; y < a.Height(); ++y) {
    for (std::int32_t x = 0; x < a.Width(); ++x) {
      if (a.Test(x, y) != b.Test(x, y)) {
        std::ostringstream where;
        where << x << "," << y;
        return where.str();
      }
    }
  }
  // All positions of a agree here, so masks that are still unequal must differ in size.
  return a == b ? "" : "sizes";
}

std::uint32_t TintedPixel(std::uint32_t pixel) {
  const ColorValue c = Picture::Unstored(pixel);
  // Halfway to magenta, rounded down: (200, 100, 50) becomes (227, 50, 152). The channels are
  // unpacked first and packed again, since rows hold stored pixels.
  return Picture::Stored(Rgb((Red(c) + 255) / 2, Green(c) / 2, (Blue(c) + 255) / 2));
}

PreviewPair PreviewOf(const Picture& from, const Picture& to, const PixelMask& moved) {
  PreviewPair pair{from, to};
  for (std::int32_t y = 0; y < from.Height(); ++y) {
    for (std::int32_t x = 0; x < from.Width(); ++x) {
      if (!moved.Test(x, y)) continue;
      // Reads from the untouched picture, not from the pair. A moved position must also lie inside
      // to, whose copy is written at the same x and y.
      pair.tinted.MutableRow(y)[x] = TintedPixel(from.Row(y)[x]);
      pair.written_in.MutableRow(y)[x] = from.Row(y)[x];
    }
  }
  return pair;
}

// Depends on the position alone and takes just the size from like. Red and green stay below 200
// and blue within 30 to 79, so no pixel is white and could pass for empty.
Picture OtherPicture(const Picture& like) {
  Picture other(like.Width(), like.Height());
  for (std::int32_t y = 0; y < like.Height(); ++y) {
    for (std::int32_t x = 0; x < like.Width(); ++x)
      other.SetPixel(x, y, Rgb(x * 7 % 200, y * 5 % 200, 30 + (x ^ y) % 50));
  }
  return other;
}

}  // namespace zorven::test_support
