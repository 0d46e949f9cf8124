#include <cstdio>
#include <exception>
#include <string>

#include "codec_error.h"
#include "jpeg_codec.h"
#include "jpeg_error_manager.h"

namespace zorven {
namespace {

// The C state of one decompression: plain data, so that a longjmp may cross the functions that
// use it. `cinfo` comes first, so that libjpeg's pointer to it is a pointer to the whole.
struct Decompression {
  jpeg_decompress_struct cinfo;
  JpegErrorManager errors;
  jpeg_progress_mgr progress;
  int max_scans;
};

void CheckScanCount(j_common_ptr cinfo) {
  const auto* d = reinterpret_cast<const Decompression*>(cinfo);
  if (d->cinfo.input_scan_number > d->max_scans) {
    char text[JMSG_LENGTH_MAX];
    std::snprintf(text, sizeof text, "the file has more than %d scans", d->max_scans);
    AbortJpeg(cinfo, text);
  }
}

// The steps that run libjpeg. Each holds the setjmp that the error manager jumps back to and
// returns false when it did; only trivially destructible locals live here.
bool ReadHeader(Decompression& d, std::span<const std::uint8_t> bytes, long max_memory) {
  if (setjmp(d.errors.jump)) return false;
  jpeg_create_decompress(&d.cinfo);
  d.cinfo.mem->max_memory_to_use = max_memory;
  d.cinfo.progress = &d.progress;
  jpeg_mem_src(&d.cinfo, bytes.data(), bytes.size());
  jpeg_read_header(&d.cinfo, TRUE);
  const bool cmyk = d.cinfo.jpeg_color_space == JCS_CMYK || d.cinfo.jpeg_color_space == JCS_YCCK;
  // RGBA rather than RGBX: libjpeg sets the fourth byte to 0xFF only for RGBA, and a stored pixel
  // must have it. CMYK keeps four bytes a pixel too and is converted in place afterwards.
  d.cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  jpeg_calc_output_dimensions(&d.cinfo);
  return true;
}

// For a progressive file this reads every scan, so a damaged one is refused before the picture
// is allocated.
bool StartDecompress(Decompression& d) {
  if (setjmp(d.errors.jump)) return false;
  jpeg_start_decompress(&d.cinfo);
  return true;
}

bool ReadRows(Decompression& d, JSAMPROW* rows) {
  if (setjmp(d.errors.jump)) return false;
  while (d.cinfo.output_scanline < d.cinfo.output_height) {
    const JDIMENSION done = d.cinfo.output_scanline;
    if (jpeg_read_scanlines(&d.cinfo, rows + done, d.cinfo.output_height - done) == 0) {
      AbortJpeg(reinterpret_cast<j_common_ptr>(&d.cinfo), "the decoder made no progress");
    }
  }
  jpeg_finish_decompress(&d.cinfo);
  return true;
}

// Owns the decompression from before jpeg_create_decompress (a zeroed struct is safe to destroy)
// to jpeg_destroy_decompress, on every path.
class Decompressor {
 public:
  explicit Decompressor(const JpegDecodeLimits& limits) {
    d_.cinfo.err = InstallJpegErrorManager(d_.errors);
    d_.progress.progress_monitor = CheckScanCount;
    d_.max_scans = limits.max_scans;
  }
  ~Decompressor() { jpeg_destroy_decompress(&d_.cinfo); }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;

  Decompression& State() { return d_; }
  [[noreturn]] void Fail() const { throw CodecError(JpegFailure(d_.errors)); }

 private:
  Decompression d_{};
};

// CMYK as Adobe writes it is inverted (0 is full ink); other writers store plain ink amounts.
void CmykToRgbInPlace(Picture& picture, bool inverted) {
  auto* p = reinterpret_cast<std::uint8_t*>(picture.MutableBits());
  const std::size_t count = static_cast<std::size_t>(picture.PixelCount());
  for (std::size_t i = 0; i < count; ++i, p += 4) {
    const unsigned k = inverted ? p[3] : 255u - p[3];
    for (int c = 0; c < 3; ++c) {
      const unsigned ink = inverted ? p[c] : 255u - p[c];
      p[c] = static_cast<std::uint8_t>((ink * k + 127) / 255);
    }
    p[3] = 0xFF;
  }
}

}  // namespace

Picture DecodeJpeg(std::span<const std::uint8_t> bytes, const JpegDecodeLimits& limits) {
  Decompressor decompressor(limits);
  Decompression& d = decompressor.State();
  if (!ReadHeader(d, bytes, limits.max_library_memory)) decompressor.Fail();
  const std::int64_t width = d.cinfo.output_width;
  const std::int64_t height = d.cinfo.output_height;
  try {
    Picture::RequireValidSize(width, height);
  } catch (const std::exception& e) {
    throw CodecError(std::string("JPEG: ") + e.what());
  }
  if (width * height > limits.max_pixels) {
    throw CodecError("JPEG: a picture of " + std::to_string(width) + " x " +
                     std::to_string(height) + " pixels is larger than the limit of " +
                     std::to_string(limits.max_pixels) + " pixels");
  }
  if (!StartDecompress(d)) decompressor.Fail();
  // libjpeg writes every row straight into the picture's storage, or fails.
  Picture picture = Picture::WrittenBy(
      static_cast<std::int32_t>(width), static_cast<std::int32_t>(height),
      [&](std::uint32_t* bits) {
        std::vector<JSAMPROW> rows(static_cast<std::size_t>(height));
        for (std::size_t y = 0; y < rows.size(); ++y) {
          rows[y] = reinterpret_cast<JSAMPROW>(bits + y * static_cast<std::size_t>(width));
        }
        if (!ReadRows(d, rows.data())) decompressor.Fail();
      });
  if (d.cinfo.out_color_space == JCS_CMYK) CmykToRgbInPlace(picture, d.cinfo.saw_Adobe_marker);
  return picture;
}

}  // namespace zorven
