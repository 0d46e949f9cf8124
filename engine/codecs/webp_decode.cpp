/*
 * Decodes in two passes over the same bytes: the header first, so that animation and size are
 * refused before any pixel memory exists, then the pixels. One config object carries the header's
 * findings and the output settings, and a library status other than OK ends in an exception.
 */
#include <webp/decode.h>

#include <string>

#include "codec_error.h"
#include "decoded_pixels.h"
#include "webp_codec.h"

namespace zorven {
namespace {

const char* Reason(VP8StatusCode status) {
  switch (status) {
    case VP8_STATUS_OUT_OF_MEMORY:
      return "not enough memory";
    case VP8_STATUS_INVALID_PARAM:
    case VP8_STATUS_BITSTREAM_ERROR:
      return "the picture data is damaged";
    case VP8_STATUS_UNSUPPORTED_FEATURE:
      return "the file uses a feature that is not read here";
    case VP8_STATUS_NOT_ENOUGH_DATA:
      return "the file ends too early";
    default:
      return "the file cannot be read";
  }
}

[[noreturn]] void Fail(VP8StatusCode status) {
  throw CodecError(std::string("WebP: ") + Reason(status));
}

}  // namespace

Picture DecodeWebp(std::span<const std::uint8_t> bytes, std::int64_t max_pixels) {
  WebPDecoderConfig config;
  // Must come first: it resets the whole config, and fails when header and library versions are
  // incompatible.
  if (!WebPInitDecoderConfig(&config)) throw CodecError("WebP: the library does not match");
  const VP8StatusCode header = WebPGetFeatures(bytes.data(), bytes.size(), &config.input);
  if (header != VP8_STATUS_OK) Fail(header);
  // An animated file can pass the header check with OK, so it needs its own test.
  if (config.input.has_animation) throw CodecError("WebP: animated pictures are not read");
  // Held in 64 bits so that the stride and size products below are not computed in int.
  const std::int64_t width = config.input.width;
  const std::int64_t height = config.input.height;
  RequireDecodableSize("WebP", width, height, max_pixels);
  Picture picture = Picture::WrittenBy(
      static_cast<std::int32_t>(width), static_cast<std::int32_t>(height),
      [&](std::uint32_t* bits) {
        // libwebp writes straight into the picture's storage, R, G, B, A bytes a pixel.
        config.output.colorspace = MODE_RGBA;
        config.output.is_external_memory = 1;
        config.output.u.RGBA.rgba = reinterpret_cast<std::uint8_t*>(bits);
        config.output.u.RGBA.stride = static_cast<int>(width * 4);
        config.output.u.RGBA.size = static_cast<std::size_t>(width * height * 4);
        const VP8StatusCode status = WebPDecode(bytes.data(), bytes.size(), &config);
        // Runs before the status is looked at, so a failed decode is released too; external memory
        // stays the picture's.
        WebPFreeDecBuffer(&config.output);
        if (status != VP8_STATUS_OK) Fail(status);
      });
  // False because MODE_RGBA gives straight alpha, not premultiplied.
  if (config.input.has_alpha) FlattenOntoWhite(picture, false);
  return picture;
}

}  // namespace zorven
