#pragma once

// Bitmaps written byte by byte, for tests: any header field, any pixel data.

#include <cstdint>
#include <vector>

#include "engine/codecs/little_endian.h"
#include "engine/color.h"

namespace zorven::test_support {

// A bitmap with a 40-byte info header; the palette and the pixel data follow it.
struct BmpLayout {
  std::int32_t width = 1;
  std::int32_t height = 1;
  std::uint16_t bits = 24;
  std::uint32_t compression = 0;
  std::vector<ColorValue> palette;
  std::uint32_t colours_used = 0;
  std::vector<std::uint8_t> pixels;
  bool zero_offset = false;
};

inline std::vector<std::uint8_t> MakeBmp(const BmpLayout& s) {
  const std::size_t offset = 54 + 4 * s.palette.size();
  std::vector<std::uint8_t> b(offset);
  b[0] = 'B';
  b[1] = 'M';
  PutLe32(&b[2], static_cast<std::uint32_t>(offset + s.pixels.size()));
  PutLe32(&b[10], s.zero_offset ? 0 : static_cast<std::uint32_t>(offset));
  PutLe32(&b[14], 40);
  PutLe32(&b[18], static_cast<std::uint32_t>(s.width));
  PutLe32(&b[22], static_cast<std::uint32_t>(s.height));
  PutLe16(&b[26], 1);
  PutLe16(&b[28], s.bits);
  PutLe32(&b[30], s.compression);
  PutLe32(&b[46], s.colours_used ? s.colours_used : static_cast<std::uint32_t>(s.palette.size()));
  for (std::size_t i = 0; i < s.palette.size(); ++i) {
    b[54 + 4 * i] = static_cast<std::uint8_t>(Blue(s.palette[i]));
    b[55 + 4 * i] = static_cast<std::uint8_t>(Green(s.palette[i]));
    b[56 + 4 * i] = static_cast<std::uint8_t>(Red(s.palette[i]));
  }
  b.insert(b.end(), s.pixels.begin(), s.pixels.end());
  return b;
}

// An RLE8 bitmap of one colour in runs of 255 pixels: a large picture in a small file (two bytes
// per run).
inline std::vector<std::uint8_t> OneColourRleBmp(std::int32_t width, std::int32_t height,
                                                 ColorValue colour) {
  std::vector<std::uint8_t> data;
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t left = width; left > 0; left -= 255)
      data.insert(data.end(), {static_cast<std::uint8_t>(left < 255 ? left : 255), 0});
    data.insert(data.end(), {0, 0});  // end of the row
  }
  data.insert(data.end(), {0, 1});  // end of the bitmap
  return MakeBmp({.width = width,
                  .height = height,
                  .bits = 8,
                  .compression = 1,
                  .palette = {colour},
                  .pixels = data});
}

}  // namespace zorven::test_support
