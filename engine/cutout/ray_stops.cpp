// Each ray is followed for a word of pixels at once: at step s, the pixels whose ray has not
// stopped yet test the bitmap row s * dy away, moved s * dx along, and those that meet a pixel
// outside the band stop there.

#include "ray_stops.h"

#include <bit>

namespace zorven {

RayStops::RayStops(const EdgeBand& band, std::int32_t reach)
    : band_(band), reach_(reach), steps_(kRays.size() * static_cast<std::size_t>(band.width)) {}

std::uint64_t RayStops::Shifted(std::int32_t row, std::size_t k, std::int32_t offset) const {
  const std::uint64_t* words = band_.held_in_band + static_cast<std::size_t>(row) * band_.words;
  if (offset == 0) return words[k];
  if (offset > 0) {
    const std::uint64_t next = k + 1 < band_.words ? words[k + 1] : 0;
    return words[k] >> offset | next << (64 - offset);
  }
  const std::uint64_t before = k > 0 ? words[k - 1] : 0;
  return words[k] << -offset | before >> (64 + offset);
}

void RayStops::FindRow(std::int32_t y, ColumnSpan span) {
  if (span.begin >= span.end) return;
  const std::uint64_t* pixels = band_.held_in_band + static_cast<std::size_t>(y) * band_.words;
  const auto first = static_cast<std::size_t>(span.begin) / 64;
  const auto last = static_cast<std::size_t>(span.end + 63) / 64;
  for (std::size_t ray = 0; ray < kRays.size(); ++ray) {
    const auto [dx, dy] = kRays[ray];
    std::uint8_t* steps = steps_.data() + ray * static_cast<std::size_t>(band_.width);
    for (std::size_t k = first; k < last; ++k) {
      std::uint64_t going = pixels[k];
      for (std::int32_t s = 1; going != 0 && s <= reach_; ++s) {
        const std::int32_t row = y + s * dy;
        const std::uint64_t stopped =
            going & (row < 0 || row >= band_.height ? ~std::uint64_t{0} : ~Shifted(row, k, s * dx));
        for (std::uint64_t bits = stopped; bits != 0; bits &= bits - 1)
          steps[k * 64 + static_cast<std::size_t>(std::countr_zero(bits))] =
              static_cast<std::uint8_t>(s);
        going &= ~stopped;
      }
      for (; going != 0; going &= going - 1)
        steps[k * 64 + static_cast<std::size_t>(std::countr_zero(going))] = 0;
    }
  }
}

}  // namespace zorven
