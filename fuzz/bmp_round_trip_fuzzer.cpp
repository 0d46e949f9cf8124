// Whatever the BMP decoder accepts, the encoder writes and the decoder reads back unchanged.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/codecs/bmp_codec.h"
#include "engine/codecs/codec_error.h"
#include "picture_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zorven::Picture first;
  try {
    first = zorven::DecodeBmp(std::span(data, size));
  } catch (const zorven::CodecError&) {
    return 0;
  }
  zorven::fuzz::CheckDecodedPicture(first);
  const std::vector<std::uint8_t> encoded = zorven::EncodeBmp(first);
  const zorven::Picture second = zorven::DecodeBmp(encoded);  // throws, and so fails, if refused
  if (!(second == first)) __builtin_trap();
  return 0;
}
