#include "png_codec.h"

// zlib takes the input as const.
#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "codec_error.h"
#include "engine/cutout_rgba.h"
#include "engine/two_stripes.h"
#include "png_row_filter.h"

namespace zorven {
namespace {

// zlib's fastest level. With matches of distance 1 only (Z_RLE) it compresses a photo's
// filtered rows as fast as libdeflate's fastest level and some 10% smaller than with its usual
// matching, which Qt's writer used before; but it misses the repeats a few bytes apart that
// smooth drawn pictures leave, where the usual matching makes files several times smaller. A
// sample of each stripe's rows, compressed both ways, chooses.
constexpr int kDeflateLevel = 1;
constexpr std::array<int, 2> kStrategies{Z_RLE, Z_DEFAULT_STRATEGY};
constexpr std::int32_t kSampleRows = 8;

// The rows are filtered and compressed in two stripes, one on a second thread, each its own
// deflate stream ending on a byte boundary (sync flush), so that one follows the other in the
// file as one zlib stream. The split depends on the height alone: the same pixels always give
// the same bytes. Below this many rows a second thread costs more than it saves.
constexpr std::int32_t kRowsForTwoStripes = 64;

// What the encoder is given: a size, the bytes a pixel (3: RGB, 4: RGBA) and each row's bytes.
// `row(y, scratch)` gives row y's bytes, written into `scratch` (room for one row) when the
// stored form differs from the file's.
struct PngRows {
  std::int32_t width;
  std::int32_t height;
  int pixel_bytes;
  std::function<const std::uint8_t*(std::int32_t y, std::uint8_t* scratch)> row;

  std::size_t RowBytes() const { return static_cast<std::size_t>(width) * pixel_bytes; }
};

// A stripe of rows as raw deflate data, and the Adler-32 checksum and length of what it holds.
struct CompressedStripe {
  std::vector<std::uint8_t> bytes;
  uLong adler = adler32(0, nullptr, 0);
  std::size_t length = 0;
};

// A raw deflate stream (no zlib header: the file's one header comes before the first stripe)
// that appends to a growing buffer.
class Deflater {
 public:
  Deflater(std::vector<std::uint8_t>& out, int strategy) : out_(out) {
    if (deflateInit2(&stream_, kDeflateLevel, Z_DEFLATED, -15, 8, strategy) != Z_OK) {
      throw std::bad_alloc();
    }
  }
  ~Deflater() { deflateEnd(&stream_); }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  // flush: Z_NO_FLUSH while more follows; Z_SYNC_FLUSH or Z_FINISH at the end of a stripe.
  void Put(const std::uint8_t* data, std::size_t size, int flush) {
    stream_.next_in = data;
    stream_.avail_in = static_cast<uInt>(size);
    bool done = false;
    while (!done) {
      if (out_.size() - used_ < kMinRoom) out_.resize(std::max(2 * out_.size(), used_ + kMinRoom));
      stream_.next_out = out_.data() + used_;
      stream_.avail_out = static_cast<uInt>(std::min<std::size_t>(out_.size() - used_, 1u << 30));
      const int status = deflate(&stream_, flush);
      if (status == Z_STREAM_ERROR) throw CodecError("PNG: the compressor failed");
      used_ = static_cast<std::size_t>(stream_.next_out - out_.data());
      // With output room left over, deflate has taken all the input and flushed what was asked.
      done = flush == Z_FINISH ? status == Z_STREAM_END
                               : stream_.avail_in == 0 && stream_.avail_out > 0;
    }
    if (flush != Z_NO_FLUSH) out_.resize(used_);
  }

 private:
  static constexpr std::size_t kMinRoom = 1 << 16;
  std::vector<std::uint8_t>& out_;
  std::size_t used_ = 0;
  z_stream stream_{};
};

// Filters every `step`-th row from `first` up to `end`, handing each filtered row to `use`.
template <class Use>
void FilterRows(const PngRows& rows, std::int32_t first, std::int32_t end, std::int32_t step,
                Use&& use) {
  const std::size_t length = rows.RowBytes();
  std::vector<std::uint8_t> scratch(4 * length + 1);  // zeros above row 0, two rows, the filtered
  std::uint8_t* const zeros = scratch.data();
  const std::array<std::uint8_t*, 2> buffers{zeros + length, zeros + 2 * length};
  std::uint8_t* const filtered = zeros + 3 * length;
  const std::uint8_t* above = zeros;
  for (std::int32_t y = first; y < end; y += step) {
    // Row y - 1 is at hand unless it was skipped or lies before the stripe.
    if (y > 0 && (y == first || step > 1)) above = rows.row(y - 1, buffers[(y - 1) & 1]);
    const std::uint8_t* row = rows.row(y, buffers[y & 1]);
    FilterPngRow(row, above, length, rows.pixel_bytes, filtered);
    use(filtered, length + 1, y);
    above = row;
  }
}

// The strategy that compresses a sample of the stripe's rows smaller; Z_RLE on a tie.
int StrategyFor(const PngRows& rows, std::int32_t first, std::int32_t end) {
  const std::int32_t step = std::max<std::int32_t>(1, (end - first) / kSampleRows);
  std::vector<std::uint8_t> sample;
  FilterRows(rows, first, end, step,
             [&](const std::uint8_t* filtered, std::size_t size, std::int32_t) {
               sample.insert(sample.end(), filtered, filtered + size);
             });
  int best = kStrategies[0];
  std::size_t best_size = 0;
  for (const int strategy : kStrategies) {
    std::vector<std::uint8_t> out;
    Deflater deflater(out, strategy);
    deflater.Put(sample.data(), sample.size(), Z_FINISH);
    if (best_size == 0 || out.size() < best_size) {
      best = strategy;
      best_size = out.size();
    }
  }
  return best;
}

CompressedStripe CompressStripe(const PngRows& rows, std::int32_t first, std::int32_t end,
                                bool last) {
  CompressedStripe stripe;
  Deflater deflater(stripe.bytes, StrategyFor(rows, first, end));
  FilterRows(rows, first, end, 1,
             [&](const std::uint8_t* filtered, std::size_t size, std::int32_t y) {
               stripe.adler = adler32(stripe.adler, filtered, static_cast<uInt>(size));
               const int flush = y + 1 < end ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
               deflater.Put(filtered, size, flush);
               stripe.length += size;
             });
  return stripe;
}

// The upper stripe on this thread, the lower one on a second thread.
std::vector<CompressedStripe> CompressedStripes(const PngRows& rows) {
  if (rows.height < kRowsForTwoStripes) {
    std::vector<CompressedStripe> stripes;
    stripes.push_back(CompressStripe(rows, 0, rows.height, true));
    return stripes;
  }
  std::vector<CompressedStripe> stripes(2);
  OverTwoStripes(rows.height, true, [&](int stripe, std::int32_t begin, std::int32_t end) {
    stripes[static_cast<std::size_t>(stripe)] = CompressStripe(rows, begin, end, stripe == 1);
  });
  return stripes;
}

std::uint8_t* PutBigEndian(std::uint8_t* out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    *out++ = static_cast<std::uint8_t>(value >> shift);
  return out;
}

std::uint8_t* PutBytes(std::uint8_t* out, const std::uint8_t* data, std::size_t size) {
  if (size > 0) std::memcpy(out, data, size);
  return out + size;
}

// The CRC that closes a chunk, over its type and data, which end at `end`.
std::uint8_t* PutChunkCrc(std::uint8_t* end, const std::uint8_t* type) {
  return PutBigEndian(end, crc32_z(0, type, static_cast<z_size_t>(end - type)));
}

constexpr std::size_t kChunkFrame = 12;  // length, type and CRC
constexpr std::size_t kHeaderSize = 13;
constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// A zlib header: deflate with a 32 KB window, the fastest level, no preset dictionary.
constexpr std::array<std::uint8_t, 2> kZlibHeader{0x78, 0x01};

std::uint8_t* PutHeaderChunk(std::uint8_t* out, const PngRows& rows) {
  out = PutBigEndian(out, kHeaderSize);
  std::uint8_t* const type = out;
  out = PutBytes(out, reinterpret_cast<const std::uint8_t*>("IHDR"), 4);
  out = PutBigEndian(out, static_cast<std::uint32_t>(rows.width));
  out = PutBigEndian(out, static_cast<std::uint32_t>(rows.height));
  // 8 bits a sample, truecolour with or without alpha; deflate, adaptive filters, no interlace.
  const std::array<std::uint8_t, 5> rest{
      8, static_cast<std::uint8_t>(rows.pixel_bytes == 4 ? 6 : 2), 0, 0, 0};
  out = PutBytes(out, rest.data(), rest.size());
  return PutChunkCrc(out, type);
}

// One IDAT chunk holds the whole zlib stream: the header, the stripes, the checksum.
std::uint8_t* PutDataChunk(std::uint8_t* out, const std::vector<CompressedStripe>& stripes,
                           std::size_t size) {
  out = PutBigEndian(out, static_cast<std::uint32_t>(size));
  std::uint8_t* const type = out;
  out = PutBytes(out, reinterpret_cast<const std::uint8_t*>("IDAT"), 4);
  out = PutBytes(out, kZlibHeader.data(), kZlibHeader.size());
  uLong adler = adler32(0, nullptr, 0);
  for (const CompressedStripe& stripe : stripes) {
    out = PutBytes(out, stripe.bytes.data(), stripe.bytes.size());
    adler = adler32_combine(adler, stripe.adler, static_cast<z_off_t>(stripe.length));
  }
  out = PutBigEndian(out, static_cast<std::uint32_t>(adler));
  return PutChunkCrc(out, type);
}

std::uint8_t* PutEndChunk(std::uint8_t* out) {
  out = PutBigEndian(out, 0);
  std::uint8_t* const type = out;
  out = PutBytes(out, reinterpret_cast<const std::uint8_t*>("IEND"), 4);
  return PutChunkCrc(out, type);
}

std::vector<std::uint8_t> EncodeRows(const PngRows& rows) {
  const std::vector<CompressedStripe> stripes = CompressedStripes(rows);
  std::size_t data_size = kZlibHeader.size() + 4;
  for (const CompressedStripe& stripe : stripes)
    data_size += stripe.bytes.size();
  if (data_size > 0x7FFFFFFF) throw CodecError("PNG: the compressed pixels are too large");

  std::vector<std::uint8_t> png(kSignature.size() + 3 * kChunkFrame + kHeaderSize + data_size);
  std::uint8_t* out = PutBytes(png.data(), kSignature.data(), kSignature.size());
  out = PutHeaderChunk(out, rows);
  out = PutDataChunk(out, stripes, data_size);
  PutEndChunk(out);
  return png;
}

void RequirePixels(std::int64_t width, std::int64_t height) {
  if (width <= 0 || height <= 0) throw CodecError("PNG: a picture without pixels cannot be saved");
  if (width > Picture::kMaxSide || height > Picture::kMaxSide ||
      width * height > Picture::kMaxPixels) {
    throw CodecError("PNG: " + std::to_string(width) + " x " + std::to_string(height) +
                     " is beyond the picture limits");
  }
}

// Stored pixels are bytes R, G, B, 0xFF: the file's RGB is every pixel's first three bytes.
const std::uint8_t* OpaqueRow(const Picture& picture, std::int32_t y, std::uint8_t* scratch) {
  const std::uint32_t* in = picture.Row(y);
  for (std::int32_t x = 0; x < picture.Width(); ++x) {
    std::memcpy(scratch + 3 * static_cast<std::size_t>(x), in + x, 3);
  }
  return scratch;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Picture& picture, PngAlpha alpha) {
  RequirePixels(picture.Width(), picture.Height());
  if (alpha == PngAlpha::Opaque) {
    return EncodeRows({picture.Width(), picture.Height(), 3,
                       [&](std::int32_t y, std::uint8_t* s) { return OpaqueRow(picture, y, s); }});
  }
  return EncodePngRgbaRows(
      picture.Width(), picture.Height(),
      [&](std::int32_t y, std::uint8_t* out) { HardCutoutRow(picture, y, out); });
}

std::vector<std::uint8_t> EncodePngRgba(std::int32_t width, std::int32_t height,
                                        std::span<const std::uint8_t> rgba) {
  RequirePixels(width, height);
  const std::size_t row_bytes = static_cast<std::size_t>(width) * 4;
  if (rgba.size() != row_bytes * static_cast<std::size_t>(height)) {
    throw std::invalid_argument("PNG: the RGBA pixels are not width x height x 4 bytes");
  }
  return EncodeRows({width, height, 4, [&](std::int32_t y, std::uint8_t*) {
                       return rgba.data() + row_bytes * static_cast<std::size_t>(y);
                     }});
}

std::vector<std::uint8_t> EncodePngRgbaRows(std::int32_t width, std::int32_t height,
                                            const RgbaRowSource& rows) {
  RequirePixels(width, height);
  return EncodeRows({width, height, 4, [&](std::int32_t y, std::uint8_t* scratch) {
                       rows(y, scratch);
                       return static_cast<const std::uint8_t*>(scratch);
                     }});
}

}  // namespace zorven
