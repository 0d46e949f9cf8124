/*
 * Refuses unusable picture sizes with a CodecError that names the format, and makes decoded RGBA
 * pixels opaque in place by blending them with white.
 */
#include "decoded_pixels.h"

#include <algorithm>
#include <exception>
#include <string>

#include "codec_error.h"

namespace zorven {

void RequireDecodableSize(const char* kind, std::int64_t width, std::int64_t height,
                          std::int64_t max_pixels) {
  try {
    Picture::RequireValidSize(width, height);
  } catch (const std::exception& e) {
    throw CodecError(std::string(kind) + ": " + e.what());
  }
  // The limit comes after the general size check, so this product is formed only from dimensions
  // that passed it.
  if (width * height > max_pixels) {
    throw CodecError(std::string(kind) + ": a picture of " + std::to_string(width) + " x " +
                     std::to_string(height) + " pixels is larger than the limit of " +
                     std::to_string(max_pixels) + " pixels");
  }
  if (width == 0 || height == 0) throw CodecError(std::string(kind) + ": the picture is empty");
}

void FlattenOntoWhite(Picture& picture, bool premultiplied) {
  auto* p = reinterpret_cast<std::uint8_t*>(picture.MutableBits());
  const std::size_t count = static_cast<std::size_t>(picture.PixelCount());
  for (std::size_t i = 0; i < count; ++i, p += 4) {
    const std::uint32_t alpha = p[3];
    if (alpha == 0xFF) continue;
    // With alpha 128, a straight sample of 100 and its premultiplied form 50 both become 177. A
    // premultiplied 200 with alpha 100 would reach 355 and is held at 255.
    for (int c = 0; c < 3; ++c) {
      // Premultiplied, the white behind adds 255 - alpha; a sample above its alpha (damaged
      // data) stays white rather than wrapping round.
      p[c] = premultiplied
                 ? static_cast<std::uint8_t>(std::min<std::uint32_t>(p[c] + 255 - alpha, 255))
                 : OverWhite(p[c], alpha);
    }
    p[3] = 0xFF;
  }
}

}  // namespace zorven
