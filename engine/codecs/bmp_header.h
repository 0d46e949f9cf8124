#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zorven {

// How the pixels of a bitmap are stored.
enum class BmpPixelKind { Indexed, Rle8, Rle4, Masked, Bgr24 };

// One colour channel of a 16- or 32-bit pixel: the bits of `mask`, scaled from 0..max to 0..255.
// A zero mask gives a channel that is always 0.
struct BmpChannel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t max = 0;
};

// Everything the pixel decoder needs, taken from the headers and checked against the limits and
// against the bytes present.
struct BmpLayout {
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool top_down = false;
  int bits_per_pixel = 0;
  BmpPixelKind kind = BmpPixelKind::Bgr24;
  // Stored colours (0xFFBBGGRR). Always 256 entries: an index past the file's palette gives black.
  std::array<std::uint32_t, 256> palette{};
  std::array<BmpChannel, 3> channels{};  // red, green, blue for BmpPixelKind::Masked
  std::size_t pixel_offset = 0;
  std::size_t row_stride = 0;  // bytes per stored row of uncompressed data
};

// Reads and validates the file header and the info header. Throws CodecError naming the problem,
// among others for sizes beyond the picture limit and for uncompressed pixel data that the buffer
// does not hold in full.
BmpLayout ParseBmpHeader(std::span<const std::uint8_t> bytes);

}  // namespace zorven
