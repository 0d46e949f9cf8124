// Any bytes given to the BMP decoder give a picture or a CodecError, never a crash.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/codecs/bmp_codec.h"
#include "engine/codecs/codec_error.h"
#include "picture_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    zorven::fuzz::CheckDecodedPicture(zorven::DecodeBmp(std::span(data, size)));
  } catch (const zorven::CodecError&) {
  }
  return 0;
}
