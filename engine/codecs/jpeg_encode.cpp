#include <cstdlib>
#include <stdexcept>

#include "codec_error.h"
#include "jpeg_codec.h"
#include "jpeg_error_manager.h"

namespace zorven {
namespace {

// A destination that grows a malloc'd block: plain data that libjpeg can fail inside without
// leaking, unlike jpeg_mem_dest, whose grown block is unreachable after an error.
struct GrowingDestination {
  jpeg_destination_mgr pub;  // first member: libjpeg sees a jpeg_destination_mgr*
  unsigned char* data;
  std::size_t capacity;
};

struct Compression {
  jpeg_compress_struct cinfo;
  JpegErrorManager errors;
  GrowingDestination destination;
};

GrowingDestination& DestinationOf(j_compress_ptr cinfo) {
  return *reinterpret_cast<GrowingDestination*>(cinfo->dest);
}

void InitDestination(j_compress_ptr cinfo) {
  GrowingDestination& dest = DestinationOf(cinfo);
  dest.pub.next_output_byte = dest.data;
  dest.pub.free_in_buffer = dest.capacity;
}

boolean EmptyOutputBuffer(j_compress_ptr cinfo) {
  GrowingDestination& dest = DestinationOf(cinfo);
  const std::size_t grown = dest.capacity * 2;
  auto* data = static_cast<unsigned char*>(std::realloc(dest.data, grown));
  if (data == nullptr) AbortJpeg(reinterpret_cast<j_common_ptr>(cinfo), "out of memory");
  dest.data = data;
  dest.pub.next_output_byte = data + dest.capacity;
  dest.pub.free_in_buffer = grown - dest.capacity;
  dest.capacity = grown;
  return TRUE;
}

void TermDestination(j_compress_ptr) {}

// Runs libjpeg; holds the setjmp the error manager jumps back to and returns false when it did.
// Only trivially destructible locals live here.
bool Compress(Compression& c, JSAMPROW* rows, JDIMENSION width, JDIMENSION height, int quality) {
  if (setjmp(c.errors.jump)) return false;
  jpeg_create_compress(&c.cinfo);
  c.cinfo.dest = &c.destination.pub;
  c.cinfo.image_width = width;
  c.cinfo.image_height = height;
  c.cinfo.input_components = 4;
  c.cinfo.in_color_space = JCS_EXT_RGBX;  // the stored pixel bytes R, G, B, 0xFF
  jpeg_set_defaults(&c.cinfo);
  jpeg_set_quality(&c.cinfo, quality, TRUE);
  jpeg_start_compress(&c.cinfo, TRUE);
  while (c.cinfo.next_scanline < height) {
    const JDIMENSION done = c.cinfo.next_scanline;
    jpeg_write_scanlines(&c.cinfo, rows + done, height - done);
  }
  jpeg_finish_compress(&c.cinfo);
  return true;
}

class Compressor {
 public:
  explicit Compressor(std::size_t initial_capacity) {
    c_.cinfo.err = InstallJpegErrorManager(c_.errors);
    c_.destination.pub.init_destination = InitDestination;
    c_.destination.pub.empty_output_buffer = EmptyOutputBuffer;
    c_.destination.pub.term_destination = TermDestination;
    c_.destination.data = static_cast<unsigned char*>(std::malloc(initial_capacity));
    if (c_.destination.data == nullptr) throw std::bad_alloc();
    c_.destination.capacity = initial_capacity;
  }
  ~Compressor() {
    jpeg_destroy_compress(&c_.cinfo);
    std::free(c_.destination.data);
  }
  Compressor(const Compressor&) = delete;
  Compressor& operator=(const Compressor&) = delete;

  Compression& State() { return c_; }
  [[noreturn]] void Fail() const { throw CodecError(JpegFailure(c_.errors)); }
  std::vector<std::uint8_t> Output() const {
    const GrowingDestination& d = c_.destination;
    return {d.data, d.data + (d.capacity - d.pub.free_in_buffer)};
  }

 private:
  Compression c_{};
};

}  // namespace

std::vector<std::uint8_t> EncodeJpeg(const Picture& picture, int quality) {
  if (quality < 1 || quality > 100) throw std::invalid_argument("JPEG quality must be 1 to 100");
  if (picture.IsEmpty()) throw CodecError("JPEG: a picture without pixels cannot be saved");
  // Room for two bits a pixel, more than a photograph needs at high quality; untouched pages of
  // a large block cost nothing.
  Compressor compressor(static_cast<std::size_t>(picture.PixelCount()) / 4 + 65536);
  std::vector<JSAMPROW> rows(static_cast<std::size_t>(picture.Height()));
  for (std::size_t y = 0; y < rows.size(); ++y) {
    // libjpeg reads its input rows only, whatever the pointer type says.
    rows[y] = reinterpret_cast<JSAMPROW>(
        const_cast<std::uint32_t*>(picture.Row(static_cast<std::int32_t>(y))));
  }
  if (!Compress(compressor.State(), rows.data(), static_cast<JDIMENSION>(picture.Width()),
                static_cast<JDIMENSION>(picture.Height()), quality)) {
    compressor.Fail();
  }
  return compressor.Output();
}

}  // namespace zorven
