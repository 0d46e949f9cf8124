/*
 * Makes PNG, TIFF and WebP files in memory from plain samples. MadeSamples fills a picture from a
 * hash of position and seed. WritePng gathers what the file needs in a PngPlan, and EncodePng then
 * runs libpng over it within one setjmp scope. WriteTiff opens libtiff on a MemoryFile through the
 * Tiff callbacks, and WriteTiffPage sets a page's tags, puts the samples in file order and writes
 * them as strips or tiles. PNG and TIFF share PackedRow for the bit layout of a row, while WebP
 * takes one call of libwebp's simple encoder.
 */
#include "picture_writers.h"

#include <png.h>
#include <tiffio.h>
#include <webp/encode.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

namespace zorven::test_support {
namespace {

std::uint32_t Hash(std::uint32_t a, std::uint32_t b) {
  // Unsigned products wrap in a defined way, so a position and a seed give the same samples on any
  // machine.
  std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
  // The shifts bring high bits down into the low ones, which MadeSamples depends on: it takes the
  // hash modulo a power of two.
  h ^= h >> 15;
  h *= 0xC2B2AE3Du;
  return h ^ (h >> 13);
}

// --- PNG ----------------------------------------------------------------------------------------

void AppendPng(png_structp png, png_bytep data, std::size_t size) {
  // The pointer is the `out` that EncodePng gave to png_set_write_fn; libpng hands over the file
  // piece by piece, in order.
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

// Everything a PNG file is written from, made before libpng runs.
struct PngPlan {
  int width = 0, height = 0, bits = 0, color_type = 0, interlace = 0;
  std::vector<png_color> colors;  // the palette
  std::vector<png_byte> alphas;   // its tRNS alphas
  std::optional<png_color_16> key;
  // Borrowed pointers into row buffers that WritePng owns; they must stay valid until EncodePng
  // returns.
  std::vector<png_bytep> rows;
};

// libpng's errors longjmp back here; only trivially destructible locals.
bool EncodePng(png_structp png, png_infop info, PngPlan& plan, Bytes& out) {
  // setjmp returns 0 on the first pass and non-zero when libpng jumps back after an error; `out`
  // may then hold the start of a file.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &out, AppendPng, nullptr);
  png_set_IHDR(png, info, plan.width, plan.height, plan.bits, plan.color_type, plan.interlace,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!plan.colors.empty()) {
    png_set_PLTE(png, info, plan.colors.data(), static_cast<int>(plan.colors.size()));
  }
  if (!plan.alphas.empty()) {
    png_set_tRNS(png, info, plan.alphas.data(), static_cast<int>(plan.alphas.size()), nullptr);
  }
  // For grey and RGB the tRNS chunk holds one colour in place of a list of alphas, hence the null
  // list and the count of 0.
  if (plan.key) png_set_tRNS(png, info, nullptr, 0, &*plan.key);
  png_set_rows(png, info, plan.rows.data());
  // Writes header, rows and end in one call, with no transform because PackedRow has already put
  // the samples in PNG's bit and byte order.
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  return true;
}

// A palette decides first, since indexed samples have one channel and would otherwise pass for
// grey. Without one, `channels` must be 1 to 4: 3 picks kTypes[2], which is RGB.
int PngColorType(const Samples& s, const PngLayout& layout) {
  if (!layout.palette.empty()) return PNG_COLOR_TYPE_PALETTE;
  static constexpr int kTypes[] = {PNG_COLOR_TYPE_GRAY, PNG_COLOR_TYPE_GRAY_ALPHA,
                                   PNG_COLOR_TYPE_RGB, PNG_COLOR_TYPE_RGB_ALPHA};
  return kTypes[s.channels - 1];
}

// A row packed as the files store it: low-bit samples from the high bits, 16-bit ones
// big-endian (PNG) or in the machine's order (as libtiff takes them).
std::vector<std::uint8_t> PackedRow(const Samples& s, int y, bool big_endian) {
  const std::size_t count = static_cast<std::size_t>(s.width) * s.channels;
  // Rounded up to whole bytes: 13 samples of 1 bit take (13 + 7) / 8 = 2 bytes. The bytes start at
  // zero, which the |= below needs and which leaves the padding bits clear.
  std::vector<std::uint8_t> row((count * s.bits + 7) / 8);
  const std::uint16_t* v = s.Pixel(0, y);
  for (std::size_t i = 0; i < count; ++i) {
    if (s.bits == 16 && big_endian) {
      row[2 * i] = static_cast<std::uint8_t>(v[i] >> 8);
      row[2 * i + 1] = static_cast<std::uint8_t>(v[i]);
    } else if (s.bits == 16) {
      std::memcpy(&row[2 * i], &v[i], 2);
    } else {
      // Samples of 1, 2, 4 or 8 bits never straddle two bytes. With 2 bits and i = 5, bit is 10,
      // so the sample goes into byte 1 shifted left by 8 - 2 - 2 = 4. With 8 bits the shift is 0.
      const std::size_t bit = i * s.bits;
      row[bit / 8] |= static_cast<std::uint8_t>(v[i] << (8 - s.bits - bit % 8));
    }
  }
  return row;
}

// --- TIFF ---------------------------------------------------------------------------------------

struct MemoryFile {
  // The file libtiff sees: its contents and the position that reads, writes and seeks share.
  Bytes bytes;
  std::uint64_t offset = 0;
};

MemoryFile& FileOf(thandle_t h) {
  return *static_cast<MemoryFile*>(h);
}
tmsize_t TiffRead(thandle_t h, void* out, tmsize_t n) {
  MemoryFile& f = FileOf(h);
  // A read at or past the end gives 0 bytes, and one that crosses the end gives what is left.
  const std::size_t got =
      f.offset >= f.bytes.size() ? 0 : std::min<std::size_t>(n, f.bytes.size() - f.offset);
  std::memcpy(out, f.bytes.data() + f.offset, got);
  f.offset += got;
  return static_cast<tmsize_t>(got);
}
tmsize_t TiffWrite(thandle_t h, void* in, tmsize_t n) {
  MemoryFile& f = FileOf(h);
  // Grows the file only when the write passes its end. A gap left by a seek beyond the end fills
  // with zeros, and a write further back keeps the bytes after it.
  if (f.bytes.size() < f.offset + n) f.bytes.resize(f.offset + n);
  std::memcpy(f.bytes.data() + f.offset, in, n);
  f.offset += n;
  return n;
}
toff_t TiffSeek(thandle_t h, toff_t offset, int whence) {
  MemoryFile& f = FileOf(h);
  // The base is the current offset, the end, or 0 for SEEK_SET.
  f.offset = (whence == SEEK_CUR ? f.offset : whence == SEEK_END ? f.bytes.size() : 0) + offset;
  return f.offset;
}
// Nothing to release: the MemoryFile belongs to WriteTiff, which takes the bytes after the close.
int TiffClose(thandle_t) {
  return 0;
}
toff_t TiffSize(thandle_t h) {
  return FileOf(h).bytes.size();
}

// The samples in the order the file keeps them under `orientation`: its first row the bottom
// one for the BOT orientations, its first column the right one for the RIGHT ones.
Samples InFileOrder(const Samples& s, int orientation) {
  const bool bottom_first =
      orientation == ORIENTATION_BOTLEFT || orientation == ORIENTATION_BOTRIGHT;
  const bool right_first =
      orientation == ORIENTATION_TOPRIGHT || orientation == ORIENTATION_BOTRIGHT;
  // Copied for its size, channels and bits; the values are then appended again in file order.
  Samples stored = s;
  stored.values.clear();
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      // Mirroring is its own inverse, so a reader that applies the orientation gets `s` back. In a
      // picture 3 wide with its right column first, x = 0 takes column 2 and x = 2 takes column 0.
      const std::uint16_t* v =
          s.Pixel(right_first ? s.width - 1 - x : x, bottom_first ? s.height - 1 - y : y);
      stored.values.insert(stored.values.end(), v, v + s.channels);
    }
  }
  return stored;
}

// Alpha does not count here: two channels are still grey and four still RGB, and WriteTiffPage
// declares the extra one separately.
int Photometric(const Samples& s, const TiffLayout& layout) {
  if (!layout.colour_map.empty()) return PHOTOMETRIC_PALETTE;
  return s.channels <= 2 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB;
}

void WriteColourMap(TIFF* tiff, const Samples& s, const TiffLayout& layout) {
  std::vector<std::uint16_t> channels[3];
  // libtiff reads 2^bits entries from each of the three arrays, whatever the map's length, so a
  // shorter map is filled up with black.
  for (std::size_t i = 0; i < (std::size_t{1} << s.bits); ++i) {
    for (int c = 0; c < 3; ++c)
      channels[c].push_back(i < layout.colour_map.size() ? layout.colour_map[i][c] : 0);
  }
  TIFFSetField(tiff, TIFFTAG_COLORMAP, channels[0].data(), channels[1].data(), channels[2].data());
}

void WriteStrips(TIFF* tiff, const Samples& stored) {
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 3);  // several strips
  for (int y = 0; y < stored.height; ++y) {
    // Machine order, as libtiff swaps bytes itself if the file needs it. The buffer is made anew
    // for each row because libtiff may alter what it is given.
    std::vector<std::uint8_t> row = PackedRow(stored, y, false);
    if (TIFFWriteScanline(tiff, row.data(), static_cast<std::uint32_t>(y), 0) < 0) {
      throw std::runtime_error("test TIFF writer: a row was not written");
    }
  }
}

// Tiles of the packed rows, zero past the picture's right and bottom edges.
void WriteTiles(TIFF* tiff, const Samples& stored, int tile) {
  TIFFSetField(tiff, TIFFTAG_TILEWIDTH, tile);
  TIFFSetField(tiff, TIFFTAG_TILELENGTH, tile);
  // Divides evenly because `tile` is a multiple of 16. A 16-pixel tile of 16-bit RGB has rows of
  // 16 * 3 * 16 / 8 = 96 bytes.
  const std::size_t tile_row_bytes =
      static_cast<std::size_t>(tile) * stored.channels * stored.bits / 8;
  for (int ty = 0; ty < stored.height; ty += tile) {
    for (int tx = 0; tx < stored.width; tx += tile) {
      std::vector<std::uint8_t> bytes(tile_row_bytes * tile);
      for (int j = 0; j < tile && ty + j < stored.height; ++j) {
        const std::vector<std::uint8_t> row = PackedRow(stored, ty + j, false);
        const std::size_t begin = static_cast<std::size_t>(tx) * stored.channels * stored.bits / 8;
        // Cuts the copy at the picture's right edge. For 37 grey 8-bit pixels and 16-pixel tiles,
        // the last tile has begin 32 and end 37: five bytes are copied and eleven stay zero.
        const std::size_t end = std::min(row.size(), begin + tile_row_bytes);
        std::copy(row.begin() + static_cast<long>(begin), row.begin() + static_cast<long>(end),
                  bytes.begin() + static_cast<long>(j * tile_row_bytes));
      }
      // libtiff finds the tile from the pixel position of its corner, not from a tile number.
      if (TIFFWriteTile(tiff, bytes.data(), static_cast<std::uint32_t>(tx),
                        static_cast<std::uint32_t>(ty), 0, 0) < 0) {
        throw std::runtime_error("test TIFF writer: a tile was not written");
      }
    }
  }
}

void WriteTiffPage(TIFF* tiff, const Samples& s, TiffCompression compression,
                   const TiffLayout& layout) {
  // In the order of the TiffCompression enumerators, whose values index this table; the two must
  // change together.
  static constexpr int kCompressions[] = {COMPRESSION_NONE, COMPRESSION_LZW,
                                          COMPRESSION_ADOBE_DEFLATE, COMPRESSION_PACKBITS};
  // The tags come before the pixel data because libtiff settles the layout of strips or tiles from
  // them at the first write.
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, s.width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, s.height);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, s.channels);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, s.bits);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, Photometric(s, layout));
  TIFFSetField(tiff, TIFFTAG_ORIENTATION, layout.orientation);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, kCompressions[static_cast<int>(compression)]);
  // Needs BITSPERSAMPLE to be set already, since libtiff takes the length of the map from it.
  if (!layout.colour_map.empty()) WriteColourMap(tiff, s, layout);
  // Marks the last channel as straight alpha, not multiplied into the colours.
  if (s.channels == 2 || s.channels == 4) {
    const std::uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
  }
  const Samples stored = InFileOrder(s, layout.orientation);
  if (layout.tile > 0) {
    WriteTiles(tiff, stored, layout.tile);
  } else {
    WriteStrips(tiff, stored);
  }
  // Ends this page and leaves an empty directory, so the next page has to set its tags again.
  TIFFWriteDirectory(tiff);
}

}  // namespace

Samples MadeSamples(int width, int height, int channels, int bits, std::uint32_t seed) {
  Samples s{width, height, channels, bits, {}};
  // 255 for 8 bits and 65535 for 16.
  const std::uint32_t top = (1u << bits) - 1;
  const bool alpha = channels == 2 || channels == 4;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < channels; ++c) {
        // Eight numbers are set aside per pixel, so the up to four channels of one pixel never
        // share a hash input with another pixel.
        const std::uint32_t h = Hash(static_cast<std::uint32_t>(y * width + x) * 8 + c, seed);
        std::uint32_t v = h % (top + 1);
        // A third of the alpha samples clear, a third opaque, the rest partial.
        if (alpha && c == channels - 1 && h % 3 != 2) v = h % 3 == 0 ? 0 : top;
        s.values.push_back(static_cast<std::uint16_t>(v));
      }
    }
  }
  return s;
}

Bytes WritePng(const Samples& s, const PngLayout& layout) {
  PngPlan plan;
  plan.width = s.width;
  plan.height = s.height;
  plan.bits = s.bits;
  plan.color_type = PngColorType(s, layout);
  plan.interlace = layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE;
  std::vector<png_byte> alphas;
  for (const RgbaEntry& e : layout.palette) {
    plan.colors.push_back({e[0], e[1], e[2]});
    alphas.push_back(e[3]);
  }
  // One entry below 255 sends the alphas of the whole palette; if none is, plan.alphas stays empty
  // and EncodePng writes no tRNS chunk.
  if (std::any_of(alphas.begin(), alphas.end(), [](png_byte a) { return a < 255; })) {
    plan.alphas = alphas;
  }
  if (layout.transparent != nullptr) {
    png_color_16 key{};
    // The key is given at the samples' own depth, so a 16-bit colour is not reduced to 8 bits.
    if (s.channels == 1) {
      key.gray = layout.transparent[0];
    } else {
      key.red = layout.transparent[0];
      key.green = layout.transparent[1];
      key.blue = layout.transparent[2];
    }
    plan.key = key;
  }
  std::vector<std::vector<std::uint8_t>> rows;
  for (int y = 0; y < s.height; ++y)
    rows.push_back(PackedRow(s, y, true));
  for (auto& row : rows)
    plan.rows.push_back(row.data());

  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  const bool written = EncodePng(png, info, plan, out);
  // Reached on success and on failure alike, because EncodePng reports an error by its result; the
  // throw has to wait until libpng's structures are freed.
  png_destroy_write_struct(&png, &info);
  if (!written) throw std::runtime_error("test PNG writer: libpng failed");
  return out;
}

Bytes WriteTiff(const std::vector<Samples>& pages, TiffCompression compression,
                const TiffLayout& layout) {
  MemoryFile file;
  TIFF* tiff = TIFFClientOpen("test", "w", &file, TiffRead, TiffWrite, TiffSeek, TiffClose,
                              TiffSize, nullptr, nullptr);
  if (tiff == nullptr) throw std::runtime_error("test TIFF writer: cannot start a file");
  for (const Samples& page : pages)
    WriteTiffPage(tiff, page, compression, layout);
  // Writes out what libtiff still holds, so file.bytes may be taken only after this.
  TIFFClose(tiff);
  return std::move(file.bytes);
}

Bytes WriteWebp(const Samples& rgba, bool lossless) {
  // Narrows each value to a byte, so the samples must be 8-bit RGBA.
  std::vector<std::uint8_t> bytes(rgba.values.begin(), rgba.values.end());
  std::uint8_t* data = nullptr;
  const int stride = rgba.width * 4;
  const std::size_t size =
      lossless ? WebPEncodeLosslessRGBA(bytes.data(), rgba.width, rgba.height, stride, &data)
               : WebPEncodeRGBA(bytes.data(), rgba.width, rgba.height, stride, 90, &data);
  // libwebp's simple encoders report failure as a size of 0.
  if (size == 0) throw std::runtime_error("test WebP writer: nothing encoded");
  // Copied out first, as the buffer is libwebp's own and must go back through WebPFree.
  Bytes out(data, data + size);
  WebPFree(data);
  return out;
}

}  // namespace zorven::test_support
