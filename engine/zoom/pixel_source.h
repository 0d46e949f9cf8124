#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/picture.h"
#include "engine/pixel_rect.h"

namespace zorven {

// How pixels are laid out for a screen: as stored (bytes R, G, B, 0xFF) or as the 32-bit
// 0xFFRRGGBB that screens take (bytes B, G, R, 0xFF), which a window copies without a
// conversion.
enum class PixelOrder { kStored, kScreen };

// Pixels to show, row by row, in the stored form (0xFFBBGGRR): a picture, or pixels worked out
// on the fly from other pictures (what an operation would leave, say) without storing them.
class PixelSource {
 public:
  virtual ~PixelSource() = default;

  virtual std::int32_t Width() const = 0;
  virtual std::int32_t Height() const = 0;
  // Pixels [left, left + count) of row y, all inside: a pointer to storage that holds them, or
  // `scratch` (room for count pixels) after writing them there. Called on one thread only, the
  // one that paints the views and brings their reduced copies up to date.
  virtual const std::uint32_t* Row(std::int32_t y, std::int32_t left, std::int32_t count,
                                   std::uint32_t* scratch) const = 0;

  // The pixels of `area` (inside) where the source holds them in storage, rows `stride` pixels
  // apart, so that a view at 100% paints them from there as they are; nothing when it does not.
  // A source may work them out into storage of its own for the call and keep them for the next.
  // Called on the same thread as Row.
  struct HeldPixels {
    const std::uint32_t* pixels;
    std::ptrdiff_t stride;
  };
  virtual std::optional<HeldPixels> Held(const PixelRect& /*area*/) const { return std::nullopt; }
};

// A picture as it is, whatever it holds at the time of each read.
class PictureSource final : public PixelSource {
 public:
  explicit PictureSource(const Picture& picture) : picture_(picture) {}

  std::int32_t Width() const override { return picture_.Width(); }
  std::int32_t Height() const override { return picture_.Height(); }
  const std::uint32_t* Row(std::int32_t y, std::int32_t left, std::int32_t,
                           std::uint32_t*) const override {
    return picture_.Row(y) + left;
  }
  std::optional<HeldPixels> Held(const PixelRect& area) const override {
    return HeldPixels{picture_.Row(area.top) + area.left, picture_.Width()};
  }

 private:
  const Picture& picture_;
};

}  // namespace zorven
