#include "mask_stream.h"

#include "engine/codecs/little_endian.h"

namespace zorven {
namespace {

constexpr std::uint32_t kRectanglesKind = 1;

MaskReading NoRegion(std::string reason) {
  return {std::nullopt, std::move(reason)};
}

MaskRect RectAt(std::span<const std::uint8_t> b, std::size_t at) {
  return {LeSigned32(b, at), LeSigned32(b, at + 4), LeSigned32(b, at + 8), LeSigned32(b, at + 12)};
}

void PutRect(std::uint8_t* out, const MaskRect& r) {
  PutLe32(out, static_cast<std::uint32_t>(r.left));
  PutLe32(out + 4, static_cast<std::uint32_t>(r.top));
  PutLe32(out + 8, static_cast<std::uint32_t>(r.right));
  PutLe32(out + 12, static_cast<std::uint32_t>(r.bottom));
}

}  // namespace

MaskReading ReadRegionData(std::span<const std::uint8_t> data) {
  if (data.size() < kRegionHeaderBytes) {
    return NoRegion("the region data holds " + std::to_string(data.size()) +
                    " bytes, fewer than its 32-byte header");
  }
  const std::uint32_t header_size = Le32(data, 0);
  if (header_size != kRegionHeaderBytes) {
    return NoRegion("the header size is " + std::to_string(header_size) + ", not 32");
  }
  const std::uint32_t kind = Le32(data, 4);
  if (kind != kRectanglesKind) {
    return NoRegion("the kind is " + std::to_string(kind) + ", not 1 (rectangles)");
  }
  // In 64 bits: 16 times a 32-bit count does not fit in 32.
  const std::uint64_t count = Le32(data, 8);
  const std::uint64_t needed = count * kMaskRectBytes;
  const std::uint64_t present = data.size() - kRegionHeaderBytes;
  // This has to come before the reserve below, so that memory is asked for only when the bytes are
  // there. A count of 2 in 60 bytes of data needs 32 but finds 28, and is refused.
  if (needed > present) {
    return NoRegion(std::to_string(count) + " rectangles need " + std::to_string(needed) +
                    " bytes, but only " + std::to_string(present) + " follow the header");
  }
  std::vector<MaskRect> rects;
  rects.reserve(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < count; ++i) {
    rects.push_back(RectAt(data, kRegionHeaderBytes + i * kMaskRectBytes));
  }
  try {
    // The union puts the rectangles in banded order, so the data may list them in any order,
    // overlapping or empty. The header's rectangle byte count and bounding rectangle are not
    // consulted.
    return {MaskRegion::UnionOf(rects), {}};
  } catch (const RegionTooComplex& e) {
    return NoRegion(e.what());
  }
}

std::optional<std::uint32_t> ReadMaskCount(std::span<const std::uint8_t> stream) {
  if (stream.size() < kMaskCountBytes) return std::nullopt;
  return Le32(stream, 0);
}

MaskReading ReadMaskStream(std::span<const std::uint8_t> stream) {
  const std::optional<std::uint32_t> count = ReadMaskCount(stream);
  if (!count) {
    return NoRegion("the stream holds " + std::to_string(stream.size()) +
                    " bytes, fewer than the 4 of its byte count");
  }
  if (*count == 0) return NoRegion("the byte count is 0: no mask");
  const std::uint64_t present = stream.size() - kMaskCountBytes;
  if (*count > present) {
    return NoRegion("the byte count is " + std::to_string(*count) + ", but only " +
                    std::to_string(present) + " bytes follow it");
  }
  // Cut to exactly N bytes, so rectangles can't be read from whatever follows the mask in the
  // stream.
  return ReadRegionData(stream.subspan(kMaskCountBytes, *count));
}

// One rectangle gives 48 bytes: the header, whose last 16 bytes are the bounds, then the rectangle
// at offset 32.
std::vector<std::uint8_t> RegionData(const MaskRegion& region) {
  const std::vector<MaskRect>& rects = region.Rects();
  const std::size_t rect_bytes = rects.size() * kMaskRectBytes;
  std::vector<std::uint8_t> data(kRegionHeaderBytes + rect_bytes);
  PutLe32(&data[0], kRegionHeaderBytes);
  PutLe32(&data[4], kRectanglesKind);
  PutLe32(&data[8], static_cast<std::uint32_t>(rects.size()));
  // Fits in 32 bits: kMaxRegionRects rectangles of 16 bytes are 2^24 bytes.
  PutLe32(&data[12], static_cast<std::uint32_t>(rect_bytes));
  PutRect(&data[16], region.Bounds());
  for (std::size_t i = 0; i < rects.size(); ++i) {
    PutRect(&data[kRegionHeaderBytes + i * kMaskRectBytes], rects[i]);
  }
  return data;
}

std::vector<std::uint8_t> MaskStream(const std::optional<MaskRegion>& region) {
  // The four bytes start as zero, which is already the whole stream for no region. An empty region
  // is something else: its count is 32 and a header with no rectangles follows.
  std::vector<std::uint8_t> stream(kMaskCountBytes);
  if (!region) return stream;
  const std::vector<std::uint8_t> data = RegionData(*region);
  PutLe32(stream.data(), static_cast<std::uint32_t>(data.size()));
  stream.insert(stream.end(), data.begin(), data.end());
  return stream;
}

}  // namespace zorven
