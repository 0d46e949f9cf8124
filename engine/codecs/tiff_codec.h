#pragma once

#include <cstdint>
#include <span>

#include "engine/picture.h"

namespace zorven {

// The first page of a TIFF file, and how many pages the file has.
struct TiffPicture {
  Picture picture;
  int pages = 1;
};

// Decodes the first page of a TIFF file held in memory through libtiff's RGBA reader, which reads
// its strips or tiles in place: the common compressions (none, LZW, Deflate, PackBits, JPEG), 1
// to 16 bits, palette, grey, RGB and CMYK, top row first whatever the orientation tag says (of
// the orientations that swap rows and columns, libtiff reads each as its twin that does not).
// 16-bit samples and 16-bit colour maps are rounded to 8 bits (RoundedTo8 in decoded_pixels.h),
// then transparency is flattened onto white. Throws CodecError with libtiff's own text for a
// damaged file or a kind it cannot read (never a picture half decoded), and for a size beyond the
// picture limit or `max_pixels`, before the picture is allocated. libtiff never prints.
TiffPicture DecodeTiff(std::span<const std::uint8_t> bytes,
                       std::int64_t max_pixels = Picture::kMaxPixels);

}  // namespace zorven
