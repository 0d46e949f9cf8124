#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/picture.h"

namespace zorven {

// What a JPEG file may make the decoder spend.
struct JpegDecodeLimits {
  // A progressive file of more scans than this is refused: each scan costs a pass over the whole
  // picture, so a small file of thousands of scans would otherwise keep the decoder busy for ages.
  int max_scans = 100;
  // The most memory libjpeg may take for its own buffers (a progressive file keeps all its
  // coefficients); a larger need is refused.
  long max_library_memory = 1024L << 20;
  // A caller may accept fewer pixels than every picture may have.
  std::int64_t max_pixels = Picture::kMaxPixels;
};

// Decodes an 8-bit baseline, progressive or arithmetic-coded JPEG file held in memory:
// greyscale, YCbCr, RGB, CMYK and YCCK all become RGB. Throws CodecError with libjpeg's own text
// for a damaged or truncated file (its warnings count as errors, so a damaged file is never shown
// half grey), for 12-bit files, beyond the picture limit (before allocating) and beyond `limits`.
Picture DecodeJpeg(std::span<const std::uint8_t> bytes, const JpegDecodeLimits& limits = {});

// The quality of every JPEG file the program saves: small files without visible loss.
inline constexpr int kJpegSaveQuality = 90;

// Encodes a picture as a baseline JPEG file at the given quality (1 to 100). Throws CodecError
// for a picture without pixels and std::invalid_argument for a quality out of range.
std::vector<std::uint8_t> EncodeJpeg(const Picture& picture, int quality = kJpegSaveQuality);

}  // namespace zorven
