#pragma once

// Grey and RGB samples of 8 and 16 bits, with or without alpha, as libtiff's RGBA reader puts
// them into the picture, in place of its own put routines: those keep only the high byte of
// 16-bit grey, drop the alpha of 16-bit grey and take the alpha of 8-bit grey as premultiplied
// whatever the file says. Here every 16-bit sample is rounded by RoundedTo8. The reader itself
// still reads the strips or tiles and puts them in the orientation asked for.

#include <tiffio.h>

#include <cstdint>

namespace zorven {

// Whether PutGreyOrRgb reads the samples of this page: grey or RGB, contiguous, 8 or 16 bits.
bool TakesGreyOrRgb(const TIFFRGBAImage& image);

// A tileContigRoutine of libtiff's: w x h pixels from `samples` (whose rows lie from_skew pixels
// apart beyond w) into `out` (rows to_skew apart beyond w), as R, G, B and A bytes with
// premultiplied alpha, as libtiff's own routines give them.
void PutGreyOrRgb(TIFFRGBAImage* image, std::uint32_t* out, std::uint32_t x, std::uint32_t y,
                  std::uint32_t w, std::uint32_t h, std::int32_t from_skew, std::int32_t to_skew,
                  unsigned char* samples);

}  // namespace zorven
