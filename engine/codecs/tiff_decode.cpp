#include <tiffio.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "codec_error.h"
#include "decoded_pixels.h"
#include "tiff_codec.h"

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

// libtiff's RGBA reader keeps only the high byte of 16-bit grey; rows of such a page in strips
// are read here instead, each sample rounded.
bool IsStripGrey16(TIFF* tiff) {
  std::uint16_t bits = 0, samples = 0, photometric = 0;
  return TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits) && bits == 16 &&
         TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples) && samples == 1 &&
         TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric) &&
         (photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE) &&
         !TIFFIsTiled(tiff);
}

bool ReadGrey16(TIFF* tiff, std::uint32_t width, std::uint32_t height, std::uint32_t* bits) {
  std::uint16_t photometric = 0;
  TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
  const std::uint16_t invert = photometric == PHOTOMETRIC_MINISWHITE ? 0xFFFF : 0;
  if (TIFFScanlineSize64(tiff) != std::uint64_t{width} * 2) return false;
  std::vector<std::uint16_t> row(width);
  for (std::uint32_t y = 0; y < height; ++y) {
    if (TIFFReadScanline(tiff, row.data(), y, 0) < 0) return false;
    std::uint32_t* out = bits + static_cast<std::size_t>(y) * width;
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::uint32_t grey = ((row[x] ^ invert) + 128u) / 257u;
      out[x] = Picture::Stored(grey * 0x010101u);
    }
  }
  return true;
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
  TiffPicture result;
  // libtiff's pixels are R, G, B, A bytes with premultiplied alpha, the layout of our storage.
  result.picture = Picture::WrittenBy(
      static_cast<std::int32_t>(width), static_cast<std::int32_t>(height),
      [&](std::uint32_t* bits) {
        const bool read = IsStripGrey16(tiff.get())
                              ? ReadGrey16(tiff.get(), width, height, bits)
                              : TIFFReadRGBAImageOriented(tiff.get(), width, height, bits,
                                                          ORIENTATION_TOPLEFT, 1);
        if (!read) Fail(source, "the picture data cannot be read");
      });
  FlattenOntoWhite(result.picture, true);
  result.pages = TIFFNumberOfDirectories(tiff.get());
  return result;
}

}  // namespace zorven
