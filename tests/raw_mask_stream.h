#pragma once

// Mask streams written field by field, for tests: any header, any count, rectangles as given.

#include <cstdint>
#include <optional>
#include <vector>

#include "components/mask_region.h"
#include "engine/codecs/little_endian.h"

namespace zorven::test_support {

using Bytes = std::vector<std::uint8_t>;

inline void Put(Bytes& out, std::uint32_t v) {
  out.resize(out.size() + 4);
  PutLe32(&out[out.size() - 4], v);
}

inline void Put(Bytes& out, const MaskRect& r) {
  for (const std::int32_t v : {r.left, r.top, r.right, r.bottom}) {
    Put(out, static_cast<std::uint32_t>(v));
  }
}

// Region data with the given header fields; the count defaults to the rectangles given.
struct RawRegionData {
  std::vector<MaskRect> rects;
  std::uint32_t header_size = 32;
  std::uint32_t kind = 1;
  std::optional<std::uint32_t> count{};  // the count as written; none: the rectangles' number
  MaskRect bound{};

  Bytes Encoded() const {
    Bytes out;
    const auto n = static_cast<std::uint32_t>(rects.size());
    Put(out, header_size);
    Put(out, kind);
    Put(out, count.value_or(n));
    Put(out, n * 16);
    Put(out, bound);
    for (const MaskRect& r : rects)
      Put(out, r);
    return out;
  }
};

// The byte count, then the data; the count defaults to the data's length.
inline Bytes RawMaskStream(const Bytes& data, std::optional<std::uint32_t> count = std::nullopt) {
  Bytes out;
  Put(out, count.value_or(static_cast<std::uint32_t>(data.size())));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

}  // namespace zorven::test_support
