// Any bytes given to the mask stream reader give a region or none, never a crash; a region comes
// out in banded order, and writing it and reading it again gives the same region and bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "components/mask_stream.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void CheckBanded(const zorven::MaskRegion& region) {
  const auto& rects = region.Rects();
  for (std::size_t i = 0; i < rects.size(); ++i) {
    Require(!rects[i].IsEmpty());
    if (i == 0) continue;
    const zorven::MaskRect& a = rects[i - 1];
    const zorven::MaskRect& b = rects[i];
    if (a.top == b.top) {
      Require(a.bottom == b.bottom && a.right < b.left);
    } else {
      Require(a.bottom <= b.top);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const zorven::MaskReading reading = zorven::ReadMaskStream(std::span(data, size));
  Require(reading.region.has_value() == reading.reason.empty());
  if (!reading.region) return 0;
  CheckBanded(*reading.region);
  const std::vector<std::uint8_t> written = zorven::MaskStream(reading.region);
  const zorven::MaskReading again = zorven::ReadMaskStream(written);
  Require(again.region == reading.region);
  Require(zorven::MaskStream(again.region) == written);
  return 0;
}
