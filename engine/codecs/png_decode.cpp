#include <png.h>

#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

#include "codec_error.h"
#include "decoded_pixels.h"
#include "png_codec.h"

namespace zorven {
namespace {

// The C state of one decode: plain data, so that a longjmp may cross the functions that use it.
struct PngReading {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::jmp_buf jump;
  char message[256] = "";
  const std::uint8_t* bytes = nullptr;
  std::size_t size = 0;
  std::size_t offset = 0;
  bool transparent = false;  // the file has alpha or a tRNS colour
};

PngReading& ReadingOf(png_structp png) {
  return *static_cast<PngReading*>(png_get_error_ptr(png));
}

// libpng's errors land back in the step that called it; its warnings (ancillary chunks it skips)
// change no pixel and are not shown.
void OnError(png_structp png, png_const_charp text) {
  PngReading& r = ReadingOf(png);
  std::strncpy(r.message, text, sizeof r.message - 1);
  std::longjmp(r.jump, 1);
}
void OnWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep out, std::size_t count) {
  PngReading& r = *static_cast<PngReading*>(png_get_io_ptr(png));
  if (r.size - r.offset < count) png_error(png, "the file ends too early");
  std::memcpy(out, r.bytes + r.offset, count);
  r.offset += count;
}

// The steps that run libpng. Each holds the setjmp that an error jumps back to and returns false
// when it did; only trivially destructible locals live here.

// Reads the header and asks for R, G, B, A bytes of 8 bits whatever the file holds: a palette
// and low-bit grey expanded, a tRNS colour as alpha, grey as RGB, 16 bits rounded, opaque alpha
// added where there is none; interlaced passes merged.
bool ReadHeader(PngReading& r) {
  if (setjmp(r.jump)) return false;
  png_set_read_fn(r.png, &r, ReadBytes);
  png_read_info(r.png, r.info);
  r.transparent = (png_get_color_type(r.png, r.info) & PNG_COLOR_MASK_ALPHA) != 0 ||
                  png_get_valid(r.png, r.info, PNG_INFO_tRNS) != 0;
  png_set_expand(r.png);
  png_set_scale_16(r.png);
  png_set_gray_to_rgb(r.png);
  png_set_add_alpha(r.png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(r.png);
  png_read_update_info(r.png, r.info);
  if (png_get_rowbytes(r.png, r.info) != std::size_t{png_get_image_width(r.png, r.info)} * 4) {
    png_error(r.png, "the pixels cannot be read as RGBA");
  }
  return true;
}

bool ReadImage(PngReading& r, png_bytepp rows) {
  if (setjmp(r.jump)) return false;
  png_read_image(r.png, rows);
  return true;
}

// Owns libpng's structures on every path.
class PngDecoder {
 public:
  PngDecoder(std::span<const std::uint8_t> bytes) {
    r_.bytes = bytes.data();
    r_.size = bytes.size();
    r_.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r_, OnError, OnWarning);
    if (r_.png != nullptr) r_.info = png_create_info_struct(r_.png);
    if (r_.info == nullptr) Fail("not enough memory");
  }
  ~PngDecoder() { png_destroy_read_struct(&r_.png, &r_.info, nullptr); }
  PngDecoder(const PngDecoder&) = delete;
  PngDecoder& operator=(const PngDecoder&) = delete;

  PngReading& State() { return r_; }
  [[noreturn]] void Fail() const { Fail(r_.message); }
  [[noreturn]] void Fail(const char* message) const {
    throw CodecError(std::string("PNG: ") + message);
  }

 private:
  PngReading r_;
};

}  // namespace

Picture DecodePng(std::span<const std::uint8_t> bytes, std::int64_t max_pixels) {
  PngDecoder decoder(bytes);
  PngReading& r = decoder.State();
  if (!ReadHeader(r)) decoder.Fail();
  const std::int64_t width = png_get_image_width(r.png, r.info);
  const std::int64_t height = png_get_image_height(r.png, r.info);
  RequireDecodableSize("PNG", width, height, max_pixels);
  Picture picture = Picture::WrittenBy(
      static_cast<std::int32_t>(width), static_cast<std::int32_t>(height),
      [&](std::uint32_t* bits) {
        std::vector<png_bytep> rows(static_cast<std::size_t>(height));
        for (std::size_t y = 0; y < rows.size(); ++y) {
          rows[y] = reinterpret_cast<png_bytep>(bits + y * static_cast<std::size_t>(width));
        }
        if (!ReadImage(r, rows.data())) decoder.Fail();
      });
  if (r.transparent) FlattenOntoWhite(picture, false);
  return picture;
}

}  // namespace zorven
