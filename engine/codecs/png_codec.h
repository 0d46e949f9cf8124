#pragma once

// PNG in both ways: the writer, made for speed, that every PNG the program and zorven-extract
// write goes through (8-bit truecolour, non-interlaced, each row filtered as suits it and the rows
// compressed by zlib's fastest level in two stripes on two threads; the same pixels always give
// the same bytes), and the reader of PNG pictures through libpng.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/picture.h"

namespace zorven {

enum class PngAlpha {
  Opaque,            // every pixel as it is: an RGB file
  WhiteTransparent,  // a cut-out: EmptyColor pixels get alpha 0, every other pixel alpha 255
};

// PNG bytes of the picture: RGB when opaque, RGBA for a cut-out (the same bytes as EncodePngRgba
// of the picture's pixels with those alphas). Throws CodecError for a picture without pixels.
std::vector<std::uint8_t> EncodePng(const Picture& picture, PngAlpha alpha);

// PNG bytes of an RGBA picture: `rgba` holds height rows of width pixels, each pixel the bytes
// R, G, B, A (straight alpha, not premultiplied), rows one after the other with no gap. Throws
// CodecError for a size without pixels or beyond the picture limits, and std::invalid_argument
// when `rgba` is not exactly width * height * 4 bytes.
std::vector<std::uint8_t> EncodePngRgba(std::int32_t width, std::int32_t height,
                                        std::span<const std::uint8_t> rgba);

// Writes row y of an RGBA picture, width pixels of the bytes R, G, B, A (straight alpha), into
// `out`. The writer asks for the rows as it goes, in no set order, some more than once, and from
// two threads at once: one stripe of rows each.
using RgbaRowSource = std::function<void(std::int32_t y, std::uint8_t* out)>;

// The same bytes as EncodePngRgba of those rows, with no more than a few rows of them at hand at
// a time. Throws CodecError for a size without pixels or beyond the picture limits.
std::vector<std::uint8_t> EncodePngRgbaRows(std::int32_t width, std::int32_t height,
                                            const RgbaRowSource& rows);

// Decodes a PNG file held in memory through libpng: 1 to 16 bits, palette, grey and colour, with
// or without alpha (or a tRNS colour), interlaced or not. 16-bit samples are rounded to 8 bits,
// then transparency is flattened onto white (see decoded_pixels.h). Throws CodecError with
// libpng's own text for a damaged or truncated file (never a picture half decoded), and for a
// size beyond the picture limit or `max_pixels`, before the picture is allocated.
Picture DecodePng(std::span<const std::uint8_t> bytes,
                  std::int64_t max_pixels = Picture::kMaxPixels);

}  // namespace zorven
