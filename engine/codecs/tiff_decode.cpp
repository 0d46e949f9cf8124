#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "codec_error.h"
#include "decoded_pixels.h"
#include "tiff_codec.h"
#include "tiff_samples.h"

namespace zorven {
namespace {

// The file in memory as libtiff reads it, and the first error libtiff reports about it.
struct TiffSource {
  const std::uint8_t* bytes;
  std::size_t size;
  std::uint64_t offset = 0;
  std::string error;
};

TiffSource& SourceOf(thandle_t handle) {
  return *static_cast<TiffSource*>(handle);
}

tmsize_t Read(thandle_t handle, void* out, tmsize_t count) {
  TiffSource& s = SourceOf(handle);
  if (count < 0 || s.offset >= s.size) return 0;
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), s.size - s.offset);
  std::memcpy(out, s.bytes + s.offset, n);
  s.offset += n;
  return static_cast<tmsize_t>(n);
}

tmsize_t Write(thandle_t, void*, tmsize_t) {
  return 0;
}

toff_t Seek(thandle_t handle, toff_t offset, int whence) {
  TiffSource& s = SourceOf(handle);
  const std::uint64_t base = whence == SEEK_CUR ? s.offset : whence == SEEK_END ? s.size : 0;
  s.offset = base + offset;
  return s.offset;
}

int Close(thandle_t) {
  return 0;
}

toff_t Size(thandle_t handle) {
  return SourceOf(handle).size;
}

// The file "mapped" is the bytes held: libtiff then reads strips and tiles in place, and only
// ever reads a mapping (its own maps of files are read-only). Without one, libtiff 4.5 refuses
// uncompressed tiles ("Invalid tile byte count").
int Map(thandle_t handle, void** base, toff_t* size) {
  TiffSource& s = SourceOf(handle);
  *base = const_cast<std::uint8_t*>(s.bytes);
  *size = s.size;
  return 1;
}

void Unmap(thandle_t, void*, toff_t) {}

// Errors are kept (the first says most) rather than printed; warnings are about tags that change
// no pixel here, so they are dropped.
int OnError(TIFF*, void* user_data, const char* module, const char* format, va_list arguments) {
  TiffSource& s = *static_cast<TiffSource*>(user_data);
  if (s.error.empty()) {
    char text[512];
    std::vsnprintf(text, sizeof text, format, arguments);
    s.error = module != nullptr && *module != '\0' ? std::string(module) + ": " + text : text;
  }
  return 1;
}
int OnWarning(TIFF*, void*, const char*, const char*, va_list) {
  return 1;
}

struct OptionsFree {
  void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};
struct TiffClose {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

// The most memory libtiff may take at once for its own buffers: a whole uncompressed 16-bit RGBA
// strip of a picture at the limit, and no more.
constexpr tmsize_t kMaxLibraryBlock = Picture::kMaxPixels * 8;

[[noreturn]] void Fail(const TiffSource& source, const char* otherwise) {
  throw CodecError("TIFF: " + (source.error.empty() ? std::string(otherwise) : source.error));
}

// libtiff's RGBA reader cuts a 16-bit colour map to 8 bits by the high bytes. Each entry is
// rounded here first, and kept as the 16-bit value whose high byte is the rounded one. A map
// whose entries all lie below 256 is taken as an old 8-bit one, by libtiff as here: left as it is.
void RoundColourMap(TIFF* tiff) {
  std::uint16_t photometric = 0;
  std::uint16_t bits = 0;
  std::uint16_t* map[3] = {};
  if (!TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric) ||
      photometric != PHOTOMETRIC_PALETTE ||
      !TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits) ||
      !TIFFGetField(tiff, TIFFTAG_COLORMAP, &map[0], &map[1], &map[2])) {
    return;
  }
  const std::size_t entries = std::size_t{1} << bits;
  bool sixteen_bits = false;
  for (const std::uint16_t* channel : map)
    sixteen_bits = sixteen_bits || std::any_of(channel, channel + entries,
                                               [](std::uint16_t v) { return v >= 256; });
  if (!sixteen_bits) return;
  std::vector<std::uint16_t> rounded[3];
  for (int c = 0; c < 3; ++c) {
    for (std::size_t i = 0; i < entries; ++i)
      rounded[c].push_back(static_cast<std::uint16_t>(RoundedTo8(map[c][i]) * 257));
  }
  TIFFSetField(tiff, TIFFTAG_COLORMAP, rounded[0].data(), rounded[1].data(), rounded[2].data());
}

// The first page through libtiff's RGBA reader, top row first, with our put routine for grey and
// RGB samples.
void ReadPage(TIFF* tiff, const TiffSource& source, std::uint32_t width, std::uint32_t height,
              std::uint32_t* bits) {
  TIFFRGBAImage image{};
  char reason[1024] = "";
  if (!TIFFRGBAImageBegin(&image, tiff, 1, reason)) {
    throw CodecError(std::string("TIFF: ") + reason);
  }
  image.req_orientation = ORIENTATION_TOPLEFT;
  if (TakesGreyOrRgb(image)) image.put.contig = PutGreyOrRgb;
  const int read = TIFFRGBAImageGet(&image, bits, width, height);
  TIFFRGBAImageEnd(&image);
  if (!read) Fail(source, "the picture data cannot be read");
}

}  // namespace

TiffPicture DecodeTiff(std::span<const std::uint8_t> bytes, std::int64_t max_pixels) {
  TiffSource source{bytes.data(), bytes.size(), 0, {}};
  const std::unique_ptr<TIFFOpenOptions, OptionsFree> options(TIFFOpenOptionsAlloc());
  if (!options) throw CodecError("TIFF: not enough memory");
  TIFFOpenOptionsSetErrorHandlerExtR(options.get(), OnError, &source);
  TIFFOpenOptionsSetWarningHandlerExtR(options.get(), OnWarning, &source);
  TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kMaxLibraryBlock);
  const std::unique_ptr<TIFF, TiffClose> tiff(TIFFClientOpenExt(
      "picture", "r", &source, Read, Write, Seek, Close, Size, Map, Unmap, options.get()));
  if (!tiff) Fail(source, "the file cannot be opened");

  std::uint32_t width = 0;
  std::uint32_t height = 0;
  if (!TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width) ||
      !TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height)) {
    Fail(source, "the first page has no size");
  }
  RequireDecodableSize("TIFF", width, height, max_pixels);
  char reason[1024] = "";
  if (!TIFFRGBAImageOK(tiff.get(), reason)) {
    throw CodecError(std::string("TIFF: ") + reason);
  }
  RoundColourMap(tiff.get());
  TiffPicture result;
  // libtiff's pixels are R, G, B, A bytes with premultiplied alpha, the layout of our storage.
  result.picture = Picture::WrittenBy(
      static_cast<std::int32_t>(width), static_cast<std::int32_t>(height),
      [&](std::uint32_t* bits) { ReadPage(tiff.get(), source, width, height, bits); });
  FlattenOntoWhite(result.picture, true);
  // libtiff counts no page where the chain of pages after the first is damaged in some ways;
  // the first has been read all the same.
  result.pages = std::max<int>(1, TIFFNumberOfDirectories(tiff.get()));
  return result;
}

}  // namespace zorven
