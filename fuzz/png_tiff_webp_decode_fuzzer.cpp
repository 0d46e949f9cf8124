// Any bytes given to the PNG, TIFF and WebP readers, chosen by the first bytes as a file is read,
// give a picture or a CodecError: never a crash, a hang or a library printing or exiting. Headers
// that claim huge pictures are refused early, as for the JPEG loader.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/codecs/codec_error.h"
#include "engine/codecs/picture_signatures.h"
#include "engine/codecs/png_codec.h"
#include "engine/codecs/tiff_codec.h"
#include "engine/codecs/webp_codec.h"
#include "picture_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::int64_t kMaxPixels = 4 << 20;
  const std::span bytes(data, size);
  try {
    if (zorven::IsPngSignature(bytes)) {
      zorven::fuzz::CheckDecodedPicture(zorven::DecodePng(bytes, kMaxPixels));
    } else if (zorven::IsTiffSignature(bytes)) {
      const zorven::TiffPicture tiff = zorven::DecodeTiff(bytes, kMaxPixels);
      if (tiff.pages < 1) __builtin_trap();
      zorven::fuzz::CheckDecodedPicture(tiff.picture);
    } else if (zorven::IsWebpSignature(bytes)) {
      zorven::fuzz::CheckDecodedPicture(zorven::DecodeWebp(bytes, kMaxPixels));
    }
  } catch (const zorven::CodecError&) {
  }
  return 0;
}
