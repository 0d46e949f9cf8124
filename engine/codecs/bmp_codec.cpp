/*
 * Converts between bitmap file bytes and a Picture. Decoding first has ParseBmpHeader turn the
 * headers into a BmpLayout, then picks a path by pixel kind: run-length data goes to DecodeBmpRle,
 * everything else row by row to one of three row decoders. Those do no bounds checks of their own
 * and rely on the layout having been checked against the buffer. Encoding writes 54 header bytes
 * and then bottom-up 24-bit rows, using AVX2 for the aligned middle of a row where the CPU has it.
 */
#include "bmp_codec.h"

#include <algorithm>
#include <cstdint>

#include "bgr_row.h"
#include "bmp_header.h"
#include "bmp_rle.h"
#include "codec_error.h"
#include "little_endian.h"

namespace zorven {
namespace {

// Rounds to nearest by adding half of max before dividing: a 5-bit value of 16 with max 31 gives
// (4080 + 15) / 31 = 132. The product is 64-bit because a wide mask times 255 would overflow 32
// bits. A zero max returns early, which also avoids dividing by zero.
std::uint32_t ScaleChannel(std::uint32_t pixel, const BmpChannel& c) {
  if (c.max == 0) return 0;
  const std::uint32_t v = (pixel & c.mask) >> c.shift;
  if (c.max == 255) return v;
  return static_cast<std::uint32_t>((std::uint64_t{v} * 255 + c.max / 2) / c.max);
}

void DecodeIndexedRow(const std::uint8_t* src, std::uint32_t* dst, const BmpLayout& l) {
  const int bits = l.bits_per_pixel;
  const int per_byte = 8 / bits;
  const unsigned mask = (1u << bits) - 1;
  for (std::int32_t x = 0; x < l.width; ++x) {
    // The leftmost pixel sits in the highest bits of its byte: at 4 bits, x = 0 shifts by 4 and x
    // = 1 by 0.
    const int shift = 8 - bits * (x % per_byte + 1);
    // The masked index is at most 255, so it stays inside the 256-entry palette whatever the file
    // holds.
    dst[x] = l.palette[(src[x / per_byte] >> shift) & mask];
  }
}

void DecodeBgrRow(const std::uint8_t* src, std::uint32_t* dst, std::int32_t width) {
  for (std::int32_t x = 0; x < width; ++x, src += 3) {
    // The file orders the bytes B, G, R, while a stored pixel keeps red in its lowest byte.
    dst[x] = Picture::Stored(src[2] | src[1] << 8 | src[0] << 16);
  }
}

void DecodeMaskedRow(const std::uint8_t* src, std::uint32_t* dst, const BmpLayout& l) {
  const bool sixteen = l.bits_per_pixel == 16;
  const auto& [r, g, b] = l.channels;
  for (std::int32_t x = 0; x < l.width; ++x) {
    const std::uint32_t v =
        sixteen ? static_cast<std::uint32_t>(src[0] | src[1] << 8) : Le32(std::span(src, 4), 0);
    src += sixteen ? 2 : 4;
    dst[x] =
        Picture::Stored(ScaleChannel(v, r) | ScaleChannel(v, g) << 8 | ScaleChannel(v, b) << 16);
  }
}

void DecodeUncompressed(std::span<const std::uint8_t> bytes, const BmpLayout& l, Picture& picture) {
  for (std::int32_t stored = 0; stored < l.height; ++stored) {
    const std::uint8_t* src = bytes.data() + l.pixel_offset + stored * l.row_stride;
    // Unless the bitmap is top-down, its first stored row is the bottom of the picture: with
    // height 3, stored row 0 goes to picture row 2.
    std::uint32_t* dst = picture.MutableRow(l.top_down ? stored : l.height - 1 - stored);
    switch (l.kind) {
      case BmpPixelKind::Indexed:
        DecodeIndexedRow(src, dst, l);
        break;
      case BmpPixelKind::Bgr24:
        DecodeBgrRow(src, dst, l.width);
        break;
      case BmpPixelKind::Masked:
        DecodeMaskedRow(src, dst, l);
        break;
      // DecodeBmp sends the run-length kinds elsewhere, so these cases only complete the switch.
      case BmpPixelKind::Rle8:
      case BmpPixelKind::Rle4:
        break;
    }
  }
}

// Stored pixels (R, G, B, 0xFF bytes) as B, G, R bytes, four pixels as three whole words.
void EncodeBgrWords(const std::uint32_t* src, std::int32_t count, std::uint8_t* dst) {
  // Swaps red and blue and drops the 0xFF byte; the top byte must be zero so that a neighbouring
  // pixel can be ORed into it.
  const auto bgr = [](std::uint32_t s) {
    return (s >> 16 & 0xFFu) | (s & 0xFF00u) | (s & 0xFFu) << 16;
  };
  std::int32_t x = 0;
  for (; x + 4 <= count; x += 4, dst += 12) {
    const std::uint32_t p0 = bgr(src[x]), p1 = bgr(src[x + 1]);
    const std::uint32_t p2 = bgr(src[x + 2]), p3 = bgr(src[x + 3]);
    // Each word borrows from the next pixel: p1's blue fills the top byte here, and its green and
    // red open the second word.
    PutLe32(dst, p0 | p1 << 24);
    PutLe32(dst + 4, p1 >> 8 | p2 << 16);
    PutLe32(dst + 8, p2 >> 16 | p3 << 8);
  }
  for (; x < count; ++x, dst += 3) {
    dst[0] = static_cast<std::uint8_t>(src[x] >> 16);
    dst[1] = static_cast<std::uint8_t>(src[x] >> 8);
    dst[2] = static_cast<std::uint8_t>(src[x]);
  }
}

// One row of a 24-bit bitmap. With AVX2 the middle of the row goes sixteen pixels at a time
// from the first pixel whose bytes start on a 16-byte boundary (3 x 11 = 1 modulo 16).
void EncodeBgrRow(const std::uint32_t* src, std::int32_t width, std::uint8_t* dst) {
  static const bool have_avx2 = __builtin_cpu_supports("avx2");
  std::int32_t x = 0;
  if (have_avx2) {
    const auto misalignment = reinterpret_cast<std::uintptr_t>(dst) % 16;
    // With dst 6 bytes past a boundary, 10 bytes are lacking and 10 * 11 % 16 = 14 pixels, or 42
    // bytes, end at offset 48. A row narrower than that is written wholly by EncodeBgrWords.
    x = std::min(static_cast<std::int32_t>((16 - misalignment) % 16 * 11 % 16), width);
    EncodeBgrWords(src, x, dst);
    x += EncodeBgrRowAvx2(src + x, width - x, dst + std::int64_t{3} * x);
  }
  // Writes the fewer than 16 pixels left over, or the whole row without AVX2, where x is still 0.
  EncodeBgrWords(src + x, width - x, dst + std::int64_t{3} * x);
}

}  // namespace

Picture DecodeBmp(std::span<const std::uint8_t> bytes) {
  const BmpLayout layout = ParseBmpHeader(bytes);
  Picture picture(layout.width, layout.height);
  if (layout.kind == BmpPixelKind::Rle8 || layout.kind == BmpPixelKind::Rle4) {
    DecodeBmpRle(bytes.subspan(layout.pixel_offset), layout, picture);
  } else {
    DecodeUncompressed(bytes, layout, picture);
  }
  return picture;
}

std::vector<std::uint8_t> EncodeBmp(const Picture& picture) {
  std::vector<std::uint8_t> out;
  EncodeBmp(picture, out);
  return out;
}

void EncodeBmp(const Picture& picture, std::vector<std::uint8_t>& out) {
  if (picture.IsEmpty()) throw CodecError("BMP: a picture without pixels cannot be saved");
  constexpr std::size_t kHeaders = 14 + 40;
  const std::int32_t w = picture.Width();
  const std::int32_t h = picture.Height();
  const std::size_t row_bytes = std::size_t{3} * w;
  // Rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and a stride of 16.
  const std::size_t stride = (row_bytes + 3) & ~std::size_t{3};
  const std::size_t image_bytes = stride * h;
  out.resize(kHeaders + image_bytes);
  std::uint8_t* p = out.data();
  p[0] = 'B';
  p[1] = 'M';
  PutLe32(p + 2, static_cast<std::uint32_t>(out.size()));
  PutLe32(p + 6, 0);  // reserved
  PutLe32(p + 10, kHeaders);
  PutLe32(p + 14, 40);
  PutLe32(p + 18, static_cast<std::uint32_t>(w));
  PutLe32(p + 22, static_cast<std::uint32_t>(h));  // positive: bottom-up
  PutLe16(p + 26, 1);                              // planes
  PutLe16(p + 28, 24);                             // bits per pixel
  PutLe32(p + 30, 0);                              // uncompressed
  PutLe32(p + 34, static_cast<std::uint32_t>(image_bytes));
  PutLe32(p + 38, 2835);  // 72 dots per inch, in pixels per metre
  PutLe32(p + 42, 2835);
  PutLe32(p + 46, 0);  // colours used: none, there is no palette
  PutLe32(p + 50, 0);  // important colours: all
  for (std::int32_t y = 0; y < h; ++y) {
    std::uint8_t* dst = p + kHeaders + static_cast<std::size_t>(h - 1 - y) * stride;
    EncodeBgrRow(picture.Row(y), w, dst);
    // A reused buffer still holds old bytes here, since resize does not clear them, so the padding
    // is zeroed explicitly.
    std::fill(dst + row_bytes, dst + stride, std::uint8_t{0});
  }
}

}  // namespace zorven
