/*
 * Reads the headers of a bitmap into a BmpLayout and refuses, by way of Fail, what the decoders
 * cannot handle. ParseBmpHeader runs the steps in an order that matters: the pixel depth is
 * validated before a palette size is derived from it, the masks are read before the palette
 * because they can push it back, and the pixel offset is settled before the palette and the pixel
 * bytes are measured against it. The helpers share the raw InfoFields and fill the layout bit by
 * bit.
 */
#include "bmp_header.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <string>

#include "codec_error.h"
#include "engine/picture.h"
#include "little_endian.h"

namespace zorven {
namespace {

constexpr std::size_t kFileHeaderSize = 14;

// Compression methods of the info header.
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::uint32_t kBiJpeg = 4;
constexpr std::uint32_t kBiPng = 5;
constexpr std::uint32_t kBiAlphaBitfields = 6;

// An RLE run stores at most 255 pixels in two bytes, so a file cannot describe more pixels than
// this many per byte of compressed data; a larger claim is refused before the picture is made.
constexpr std::int64_t kMaxRlePixelsPerByte = 128;

// Being noreturn, it can end a switch case or a function that must return a value without a break
// or a dummy return.
[[noreturn]] void Fail(const std::string& what) {
  throw CodecError("BMP: " + what);
}

std::string Str(std::int64_t v) {
  return std::to_string(v);
}

bool IsKnownHeaderSize(std::uint32_t size) {
  switch (size) {
    case 12:   // OS/2 1.x core header
    case 16:   // OS/2 2.x, shortened
    case 40:   // info header
    case 52:   // info header with RGB masks
    case 56:   // info header with RGBA masks
    case 64:   // OS/2 2.x
    case 108:  // V4
    case 124:  // V5
      return true;
    default:
      return false;
  }
}

bool IsRle(BmpPixelKind kind) {
  return kind == BmpPixelKind::Rle8 || kind == BmpPixelKind::Rle4;
}

// Splits a mask into its shift and largest value: 0x7C00 gives shift 10 and max 31. A zero mask
// returns early because countr_zero would give 32, and shifting a 32-bit value by 32 is undefined.
BmpChannel ChannelOf(std::uint32_t mask) {
  if (mask == 0) return {};
  const int shift = std::countr_zero(mask);
  return {mask, shift, mask >> shift};
}

// Header values before validation. Width and height are 64-bit so that unsigned 16-bit and signed
// 32-bit fields both fit and negating the lowest 32-bit height cannot overflow. A negative height
// marks a top-down bitmap.
struct InfoFields {
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint32_t planes = 0;
  std::uint32_t bits = 0;
  std::uint32_t compression = kBiRgb;
  std::uint32_t colors_used = 0;
  bool os2 = false;
  bool core = false;
};

InfoFields ReadInfoFields(std::span<const std::uint8_t> b, std::uint32_t header_size) {
  InfoFields f;
  const std::size_t h = kFileHeaderSize;
  f.core = header_size == 12;
  f.os2 = header_size == 12 || header_size == 16 || header_size == 64;
  // The core header has 16-bit unsigned sizes, so its height is never negative, and no compression
  // or colour count, which keep their defaults of 0.
  if (f.core) {
    f.width = Le16(b, h + 4);
    f.height = Le16(b, h + 6);
    f.planes = Le16(b, h + 8);
    f.bits = Le16(b, h + 10);
    return f;
  }
  f.width = LeSigned32(b, h + 4);
  f.height = LeSigned32(b, h + 8);
  f.planes = Le16(b, h + 12);
  f.bits = Le16(b, h + 14);
  // The 16-byte header ends just before this field, so such a file counts as uncompressed; the
  // colour count below likewise needs a header of at least 36 bytes.
  if (header_size >= 20) f.compression = Le32(b, h + 16);
  if (header_size >= 36) f.colors_used = Le32(b, h + 32);
  return f;
}

std::size_t PaletteEntrySize(const InfoFields& f) {
  return f.core ? 3 : 4;
}

// The palette entries the header declares: its colour count, or a full palette for 8 bits and
// fewer when that count is 0.
std::uint64_t DeclaredColours(const InfoFields& f) {
  // With a count of 0, 8 bits give 256 entries and 24 bits give none. The shift relies on KindOf
  // having accepted the depth first.
  return f.colors_used > 0 || f.bits > 8 ? f.colors_used : std::uint64_t{1} << f.bits;
}

// Checks the compression method against the pixel depth and tells how the pixels are stored.
BmpPixelKind KindOf(const InfoFields& f) {
  // These checks come before the switch because methods 3 and 4 have another meaning in OS/2
  // headers than the bit fields and JPEG handled below.
  if (f.os2 && f.compression == 3) Fail("OS/2 Huffman-compressed bitmaps are not supported");
  if (f.os2 && f.compression == 4) Fail("OS/2 RLE24-compressed bitmaps are not supported");
  const std::string bits = Str(f.bits) + " bits per pixel";
  switch (f.compression) {
    case kBiRgb:
      if (f.bits == 1 || f.bits == 2 || f.bits == 4 || f.bits == 8) return BmpPixelKind::Indexed;
      if (f.bits == 24) return BmpPixelKind::Bgr24;
      if (f.bits == 16 || f.bits == 32) return BmpPixelKind::Masked;
      Fail(bits + " are not supported");
    case kBiRle8:
      if (f.bits != 8) Fail("RLE8 compression needs 8 bits per pixel, not " + Str(f.bits));
      return BmpPixelKind::Rle8;
    case kBiRle4:
      if (f.bits != 4) Fail("RLE4 compression needs 4 bits per pixel, not " + Str(f.bits));
      return BmpPixelKind::Rle4;
    case kBiBitfields:
    case kBiAlphaBitfields:
      if (f.bits != 16 && f.bits != 32)
        Fail("bit fields need 16 or 32 bits per pixel, not " + bits);
      return BmpPixelKind::Masked;
    case kBiJpeg:
      Fail("bitmaps that hold a JPEG picture are not supported");
    case kBiPng:
      Fail("bitmaps that hold a PNG picture are not supported");
    default:
      Fail("compression method " + Str(f.compression) + " is not supported");
  }
}

void CheckSize(const InfoFields& f) {
  if (f.planes != 1) Fail("the header gives " + Str(f.planes) + " colour planes instead of 1");
  if (f.width <= 0) Fail("the width " + Str(f.width) + " is not valid");
  if (f.height == 0) Fail("the height 0 is not valid");
  try {
    // The limit check is given the height without its sign, and its exception is rethrown below as
    // a CodecError so that callers meet one error type.
    Picture::RequireValidSize(f.width, f.height < 0 ? -f.height : f.height);
  } catch (const std::exception& e) {
    Fail(e.what());
  }
}

// The bit-field masks: in the header from 52 bytes on, else right after a 40-byte header.
// Returns the number of bytes the masks occupy after the header.
std::size_t ReadMasks(std::span<const std::uint8_t> b, std::uint32_t header_size,
                      std::uint32_t compression, BmpLayout& layout) {
  const std::size_t header_end = kFileHeaderSize + header_size;
  // Without bit fields the masks are the usual ones: five bits per channel for 16-bit pixels,
  // eight for deeper ones. Kinds other than Masked get them too but do not use them.
  if (compression != kBiBitfields && compression != kBiAlphaBitfields) {
    const bool sixteen = layout.bits_per_pixel == 16;
    layout.channels = {ChannelOf(sixteen ? 0x7C00 : 0xFF0000), ChannelOf(sixteen ? 0x03E0 : 0xFF00),
                       ChannelOf(sixteen ? 0x001F : 0xFF)};
    return 0;
  }
  // Headers of 52 bytes or more hold the masks at byte 54, inside the header, so they take no
  // extra room.
  std::size_t at = kFileHeaderSize + 40;
  std::size_t extra = 0;
  if (header_size < 52) {
    // The fourth mask, for alpha, is counted so that what follows is found in the right place, but
    // it is not read.
    extra = compression == kBiAlphaBitfields ? 16 : 12;
    at = header_end;
    if (b.size() < header_end + extra) Fail("the file ends inside the bit-field masks");
  }
  for (std::size_t i = 0; i < 3; ++i)
    layout.channels[i] = ChannelOf(Le32(b, at + 4 * i));
  return extra;
}

void ReadPalette(std::span<const std::uint8_t> b, const InfoFields& f, std::size_t start,
                 std::size_t region_end, BmpLayout& layout) {
  const std::size_t entry = PaletteEntrySize(f);
  // A declared palette must fit in the file even when the pixels do not use one. The product is
  // 64-bit, as a 32-bit count times 4 could overflow.
  if (f.colors_used > 0 && start + std::uint64_t{f.colors_used} * entry > b.size()) {
    Fail("the palette of " + Str(f.colors_used) + " colours does not fit in the file");
  }
  if (layout.kind != BmpPixelKind::Indexed && !IsRle(layout.kind)) return;
  const std::uint64_t declared = DeclaredColours(f);
  // Entries stop where the pixels start: with the palette at byte 54 and pixels at 86, four-byte
  // entries leave room for 8, even if 16 are declared. Pixels that start at or before the palette
  // leave none.
  const std::uint64_t present = region_end > start ? (region_end - start) / entry : 0;
  const std::size_t count =
      static_cast<std::size_t>(std::min({declared, present, std::uint64_t{256}}));
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = start + i * entry;
    // Entries are stored B, G, R; the fourth byte of a four-byte entry is skipped.
    layout.palette[i] = Picture::Stored(static_cast<std::uint32_t>(b[at + 2]) |
                                        static_cast<std::uint32_t>(b[at + 1]) << 8 |
                                        static_cast<std::uint32_t>(b[at]) << 16);
  }
  std::fill(layout.palette.begin() + count, layout.palette.end(), Picture::Stored(0));
}

void CheckPixelBytes(std::span<const std::uint8_t> b, BmpLayout& layout) {
  const std::int64_t available = static_cast<std::int64_t>(b.size() - layout.pixel_offset);
  const std::int64_t pixels = std::int64_t{layout.width} * layout.height;
  if (IsRle(layout.kind)) {
    // At 128 pixels per byte, 1000 bytes of data can back at most 128000 pixels.
    if (pixels > kMaxRlePixelsPerByte * available) {
      Fail(Str(available) + " bytes of compressed data cannot hold " + Str(layout.width) + " x " +
           Str(layout.height) + " pixels");
    }
    return;
  }
  const std::int64_t row_bits = std::int64_t{layout.width} * layout.bits_per_pixel;
  // Rounds a row up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, which become 4 words
  // or 16 bytes.
  layout.row_stride = static_cast<std::size_t>((row_bits + 31) / 32 * 4);
  const std::int64_t whole = static_cast<std::int64_t>(layout.row_stride) * layout.height;
  // The padding of the last row may be missing; its pixels may not.
  const std::int64_t needed =
      whole - static_cast<std::int64_t>(layout.row_stride) + (row_bits + 7) / 8;
  // For 5 x 2 pixels of 24 bits the rows take 32 bytes in all, yet 31 are enough, since the last
  // row needs just 15 of its 16.
  if (available < needed) {
    Fail("pixel data ends after " + Str(available) + " of " + Str(whole) + " bytes");
  }
}

}  // namespace

BmpLayout ParseBmpHeader(std::span<const std::uint8_t> b) {
  if (b.size() < 2 || b[0] != 'B' || b[1] != 'M')
    Fail("not a bitmap file (it does not start with BM)");
  // The four extra bytes are the header size field, which is read next.
  if (b.size() < kFileHeaderSize + 4) Fail("the file ends inside its header");
  const std::uint32_t header_size = Le32(b, kFileHeaderSize);
  if (!IsKnownHeaderSize(header_size)) Fail("unknown header size " + Str(header_size));
  const std::size_t header_end = kFileHeaderSize + header_size;
  if (b.size() < header_end) {
    Fail("the header ends after " + Str(static_cast<std::int64_t>(b.size())) + " of " +
         Str(static_cast<std::int64_t>(header_end)) + " bytes");
  }

  const InfoFields f = ReadInfoFields(b, header_size);
  BmpLayout layout;
  layout.bits_per_pixel = static_cast<int>(f.bits);
  // Must precede any use of DeclaredColours, which shifts by the bit depth.
  layout.kind = KindOf(f);
  CheckSize(f);
  layout.width = static_cast<std::int32_t>(f.width);
  layout.height = static_cast<std::int32_t>(f.height < 0 ? -f.height : f.height);
  layout.top_down = f.height < 0;
  if (IsRle(layout.kind) && layout.top_down) Fail("a compressed bitmap cannot be stored top-down");

  // The palette follows any masks stored after the header: at byte 54 for a plain 40-byte header,
  // at 66 with three masks behind it.
  const std::size_t palette_start = header_end + ReadMasks(b, header_size, f.compression, layout);
  // When this is 0, an 8-bit file with a 40-byte header and no colour count has its pixels at 54 +
  // 256 * 4 = 1078.
  const std::uint32_t offset_field = Le32(b, 10);
  // A zero offset is taken to mean that the pixels follow the palette.
  const std::uint64_t offset =
      offset_field != 0 ? offset_field : palette_start + DeclaredColours(f) * PaletteEntrySize(f);
  // An offset equal to the file size passes here, but CheckPixelBytes then finds no bytes
  // available and fails.
  if (offset > b.size()) {
    Fail("pixel data would start at byte " + Str(static_cast<std::int64_t>(offset)) +
         ", past the end of the " + Str(static_cast<std::int64_t>(b.size())) + "-byte file");
  }
  // Set before the next two calls: it bounds the palette, and CheckPixelBytes subtracts it from
  // the file size, which the check above keeps from going below zero.
  layout.pixel_offset = static_cast<std::size_t>(offset);
  ReadPalette(b, f, palette_start, layout.pixel_offset, layout);
  CheckPixelBytes(b, layout);
  return layout;
}

}  // namespace zorven
