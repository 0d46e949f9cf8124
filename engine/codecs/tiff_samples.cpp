/*
 * Converts blocks of interleaved grey or RGB samples into packed 32-bit pixels. The caller asks
 * the test function about the page first and installs the put routine only if it agrees, since the
 * routine itself does not check the layout again. The sample size picks a template instance, and
 * one loop then serves every accepted layout.
 */
#include "tiff_samples.h"

#include <cstring>

#include "decoded_pixels.h"

namespace zorven {
namespace {

std::uint8_t To8(std::uint8_t sample) {
  return sample;
}
std::uint8_t To8(std::uint16_t sample) {
  return RoundedTo8(sample);
}

// Sample i of the pixel at `p`; libtiff's buffers hold 16-bit samples in the machine's order,
// at whatever alignment.
template <class Sample>
std::uint8_t SampleAt(const unsigned char* p, int i) {
  Sample s;
  std::memcpy(&s, p + i * sizeof(Sample), sizeof(Sample));
  return To8(s);
}

// libtiff's own rule for straight alpha, so that the picture is flattened alike either way.
std::uint32_t Premultiplied(std::uint32_t sample, std::uint32_t alpha) {
  // Adding 127 rounds to the nearest: 201 at alpha 128 gives 25855 / 255 = 101, where plain
  // division would give 100.
  return (sample * alpha + 127) / 255;
}

template <class Sample>
void Put(const TIFFRGBAImage& image, std::uint32_t* out, std::uint32_t w, std::uint32_t h,
         std::int32_t from_skew, std::int32_t to_skew, const unsigned char* samples) {
  const int per_pixel = image.samplesperpixel;
  const bool grey = image.photometric != PHOTOMETRIC_RGB;
  const int alpha_at = grey ? 1 : 3;  // the first extra sample
  // The sample count is checked too, so that a pixel without an alpha sample does not take one
  // from its neighbour.
  const bool alpha = image.alpha != 0 && per_pixel > alpha_at;
  const bool straight = image.alpha == EXTRASAMPLE_UNASSALPHA;
  // XOR with 0xFF is 255 less the sample, so a stored 0 becomes white. It is applied to the colour
  // before premultiplying, and not to alpha.
  const std::uint8_t invert = image.photometric == PHOTOMETRIC_MINISWHITE ? 0xFF : 0;
  const std::size_t step = static_cast<std::size_t>(per_pixel) * sizeof(Sample);
  for (; h > 0; --h) {
    for (std::uint32_t i = 0; i < w; ++i, samples += step) {
      std::uint32_t r = SampleAt<Sample>(samples, 0) ^ invert;
      std::uint32_t g = grey ? r : SampleAt<Sample>(samples, 1);
      std::uint32_t b = grey ? r : SampleAt<Sample>(samples, 2);
      const std::uint32_t a = alpha ? SampleAt<Sample>(samples, alpha_at) : 0xFF;
      // Alpha of the other kind means colours that are already multiplied; doing it again would
      // darken them.
      if (alpha && straight) {
        r = Premultiplied(r, a);
        g = Premultiplied(g, a);
        b = Premultiplied(b, a);
      }
      *out++ = r | g << 8 | b << 16 | a << 24;
    }
    // Both skews count pixels and may be negative, as when rows are written bottom up. The signed
    // casts below keep a negative skew from turning into a huge unsigned step.
    out += to_skew;
    samples += static_cast<std::ptrdiff_t>(from_skew) * static_cast<std::ptrdiff_t>(step);
  }
}

}  // namespace

bool TakesGreyOrRgb(const TIFFRGBAImage& image) {
  const bool grey_or_rgb = image.photometric == PHOTOMETRIC_MINISBLACK ||
                           image.photometric == PHOTOMETRIC_MINISWHITE ||
                           image.photometric == PHOTOMETRIC_RGB;
  return grey_or_rgb && image.isContig && (image.bitspersample == 8 || image.bitspersample == 16);
}

void PutGreyOrRgb(TIFFRGBAImage* image, std::uint32_t* out, std::uint32_t, std::uint32_t,
                  std::uint32_t w, std::uint32_t h, std::int32_t from_skew, std::int32_t to_skew,
                  unsigned char* samples) {
  if (image->bitspersample == 16) {
    Put<std::uint16_t>(*image, out, w, h, from_skew, to_skew, samples);
  } else {
    Put<std::uint8_t>(*image, out, w, h, from_skew, to_skew, samples);
  }
}

}  // namespace zorven
