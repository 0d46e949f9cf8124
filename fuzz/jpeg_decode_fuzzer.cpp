// Any bytes given to the JPEG loader give a picture or a CodecError: never a crash, a hang or
// libjpeg printing or exiting. Headers that claim huge pictures are refused early: filling a
// picture of hundreds of megapixels for every such input would leave little time for the rest,
// and the size checks themselves are tested elsewhere.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/codecs/codec_error.h"
#include "engine/codecs/jpeg_codec.h"
#include "picture_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const zorven::JpegDecodeLimits limits{.max_pixels = 4 << 20};
    zorven::fuzz::CheckDecodedPicture(zorven::DecodeJpeg(std::span(data, size), limits));
  } catch (const zorven::CodecError&) {
  }
  return 0;
}
