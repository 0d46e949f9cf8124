#pragma once

// PNG, TIFF and WebP files made at test time by the libraries' own writers (libpng, libtiff,
// libwebp), from plain samples, so that a test knows every pixel a file holds.

#include <array>
#include <cstdint>
#include <vector>

namespace zorven::test_support {

// A picture as plain samples: `channels` per pixel (1 grey or palette index, 2 grey and alpha, 3
// RGB, 4 RGBA), row after row, each below 2^bits.
struct Samples {
  int width = 0;
  int height = 0;
  int channels = 0;
  int bits = 8;
  std::vector<std::uint16_t> values;

  const std::uint16_t* Pixel(int x, int y) const {
    return &values[(static_cast<std::size_t>(y) * width + x) * channels];
  }
};

// Samples of every value a sample of `bits` may take, spread over the picture by a hash of the
// position (the same on every run); for an alpha channel, 0 and the largest value are among them.
Samples MadeSamples(int width, int height, int channels, int bits, std::uint32_t seed = 1);

using Bytes = std::vector<std::uint8_t>;
using RgbaEntry = std::array<std::uint8_t, 4>;

struct PngLayout {
  bool interlaced = false;
  std::vector<RgbaEntry> palette;  // when not empty, the samples are indices into it; alpha
                                   // below 255 in any entry writes a tRNS chunk
  const std::uint16_t* transparent = nullptr;  // a tRNS colour of grey or RGB samples
};
Bytes WritePng(const Samples& samples, const PngLayout& layout = {});

enum class TiffCompression { None, Lzw, Deflate, PackBits };
struct TiffLayout {
  int tile = 0;         // tiles of tile x tile pixels (a multiple of 16); strips of three rows if 0
  int orientation = 1;  // ORIENTATION_*: the samples are stored so that they show as given
  std::vector<std::array<std::uint16_t, 3>> colour_map;  // when not empty, the samples are indices
                                                         // into these 16-bit colours
};
// One page per entry of `pages`, each of 1 (grey), 2 (grey and unassociated alpha), 3 (RGB) or 4
// (RGB and unassociated alpha) channels of 8 or 16 bits, or of indices into the colour map.
Bytes WriteTiff(const std::vector<Samples>& pages, TiffCompression compression,
                const TiffLayout& layout = {});

// RGBA samples of 8 bits, lossless or lossy (at quality 90; alpha kept losslessly).
Bytes WriteWebp(const Samples& rgba, bool lossless);

}  // namespace zorven::test_support
