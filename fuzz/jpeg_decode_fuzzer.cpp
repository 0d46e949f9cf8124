// Any bytes given to the JPEG loader give a picture or a CodecError: never a crash, a hang or
// libjpeg printing or exiting.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/codec_error.h"
#include "engine/jpeg_codec.h"
#include "picture_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    zorven::fuzz::CheckDecodedPicture(zorven::DecodeJpeg(std::span(data, size)));
  } catch (const zorven::CodecError&) {
  }
  return 0;
}
