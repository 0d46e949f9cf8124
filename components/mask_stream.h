#pragma once

// The stored form of a window outline: a 32-bit byte count N, then N bytes of region data (a
// 32-byte header, then the rectangles, 16 bytes each), every integer little-endian. N = 0 means
// no outline and nothing follows.
//
//   header: size of the header (32), kind (1: rectangles), rectangle count, rectangle bytes,
//           bounding rectangle
//   rectangle: left, top, right, bottom (signed; right and bottom exclusive)

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "mask_region.h"

namespace zorven {

inline constexpr std::size_t kMaskCountBytes = 4;
inline constexpr std::size_t kRegionHeaderBytes = 32;
inline constexpr std::size_t kMaskRectBytes = 16;

// A region, or none and why not (for tools that say so; the window component says nothing).
struct MaskReading {
  std::optional<MaskRegion> region;
  std::string reason;
};

// The N bytes of region data. Data that the window system would refuse gives no region: a
// header size other than 32, a kind other than rectangles, or fewer rectangle bytes than the
// count needs, and rectangles whose union is too complex (see kMaxRegionRects). Bytes after the
// rectangles are ignored.
MaskReading ReadRegionData(std::span<const std::uint8_t> data);

// The 32-bit count N from the first four bytes of a stream, if there are four.
std::optional<std::uint32_t> ReadMaskCount(std::span<const std::uint8_t> stream);

// A whole stream: the count, then the region data. A stream that ends before its N bytes, or a
// count of 0, gives no region. Bytes after the region data belong to whatever follows.
MaskReading ReadMaskStream(std::span<const std::uint8_t> stream);

// The region data of a region (N bytes): header with the bounding rectangle, then its
// rectangles in banded order.
std::vector<std::uint8_t> RegionData(const MaskRegion& region);

// The stream: the count and the region data, or the count 0 alone when there is no region.
std::vector<std::uint8_t> MaskStream(const std::optional<MaskRegion>& region);

}  // namespace zorven
