#pragma once

#include <cstdint>
#include <numeric>

#include "engine/pixel_rect.h"

namespace zorven {

// How many screen pixels one picture pixel spans along each axis, kept as a fraction in lowest
// terms so that the mapping between the two is exact at every scale (a fitted scale such as
// 1600 / 6000 included). Screen position x shows the picture pixel floor(x / scale), so picture
// pixel p covers the screen positions [ceil(p * scale), ceil((p + 1) * scale)).
class Scale {
 public:
  constexpr Scale() = default;
  // num / den, both positive.
  constexpr Scale(std::int64_t num, std::int64_t den)
      : num_(num / std::gcd(num, den)), den_(den / std::gcd(num, den)) {}

  constexpr std::int64_t Num() const { return num_; }
  constexpr std::int64_t Den() const { return den_; }
  double ToDouble() const { return static_cast<double>(num_) / static_cast<double>(den_); }

  // The picture position (pixel) at a screen position.
  constexpr std::int64_t PixelAt(std::int64_t screen) const {
    return FloorDiv(screen * den_, num_);
  }
  // The first screen position whose pixel is `pixel` or later; Extent(n) is the screen size of
  // n pixels.
  constexpr std::int64_t ScreenStart(std::int64_t pixel) const {
    return CeilDiv(pixel * num_, den_);
  }
  constexpr std::int64_t Extent(std::int64_t pixels) const { return ScreenStart(pixels); }

  constexpr bool IsOne() const { return num_ == den_; }
  constexpr bool Enlarges() const { return num_ > den_; }

  friend constexpr bool operator==(const Scale&, const Scale&) = default;
  friend constexpr bool operator<(const Scale& a, const Scale& b) {
    return a.num_ * b.den_ < b.num_ * a.den_;
  }
  friend constexpr bool operator>(const Scale& a, const Scale& b) { return b < a; }
  friend constexpr bool operator<=(const Scale& a, const Scale& b) { return !(b < a); }
  friend constexpr bool operator>=(const Scale& a, const Scale& b) { return !(a < b); }

  // Division rounding towards minus infinity and plus infinity; b > 0.
  static constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
  }
  static constexpr std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); }

 private:
  std::int64_t num_ = 1;
  std::int64_t den_ = 1;
};

// Views below 100% read reduced copies of the picture at 1/2, 1/4, ... 1/2^kDeepestCopy.
inline constexpr int kDeepestCopy = 6;
// The smallest scale shown: the deepest reduced copy.
inline constexpr Scale kSmallestScale{1, std::int64_t{1} << kDeepestCopy};

// The reduced copy that a view at `scale` reads: 0 (the source itself) above 1/2, else k with
// 1/2^(k+1) < scale <= 1/2^k (at most the deepest copy).
int ReductionLevel(Scale scale);

// The screen pixels that show something of the source pixels `pixels` at `scale`: what to
// paint anew when they change.
PixelRect ScreenBlockOf(Scale scale, const PixelRect& pixels);

}  // namespace zorven
