#pragma once

#include <cstdint>
#include <span>

#include "engine/picture.h"

namespace zorven {

// Decodes a still WebP file held in memory through libwebp, lossy or lossless, with or without
// alpha; transparency is flattened onto white. Throws CodecError for a damaged, truncated or
// animated file (never a picture half decoded), and for a size beyond the picture limit or
// `max_pixels`, before the picture is allocated.
Picture DecodeWebp(std::span<const std::uint8_t> bytes,
                   std::int64_t max_pixels = Picture::kMaxPixels);

}  // namespace zorven
