#pragma once

// The row estimate written once over a vector type V; edge_kernels_sse2.cpp and
// edge_kernels_avx2.cpp instantiate it. Included only there, and everything here has internal
// linkage, so each unit keeps its own copy compiled for its own instruction set.
//
// V is a LaneTypes<kBytes> with MAdd(a, b) (the 16-bit products of a and b summed in pairs into
// 32-bit lanes), Any(mask), Widen(bytes) (kLanes bytes as 32-bit lanes, since GCC takes
// __builtin_convertvector from bytes apart byte by byte) and Permute(v, lanes) (lane i of v at
// lanes[i], each from 0 to kLanes - 1).
//
// A lane is a pixel: a group of lanes is consecutive pixels of the row, those not in the band
// masked, so that the pixels' own colours and their rays' steps load at once. Each band pixel's
// observed colour C is taken as a * F + (1 - a) * B for the candidates F and B its rays meet, as
// edge_estimate.h says; every choice is made in every lane and the lanes pick their own.

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "edge_kernels.h"
#include "edge_rules.h"
#include "engine/cutout_rgba.h"

namespace zorven::cutout_kernels {
namespace {

template <int kBytes>
struct LaneTypes {
  static constexpr int kLanes = kBytes / 4;
  static constexpr int kWidth = kBytes;
  // typedef, since GCC drops the attribute from an alias declaration in a template.
  typedef std::int32_t I __attribute__((vector_size(kBytes)));
  typedef std::int16_t H __attribute__((vector_size(kBytes)));
  typedef float F __attribute__((vector_size(kBytes)));
  typedef std::uint8_t Bytes __attribute__((vector_size(kBytes)));
};

template <class V>
class RowEstimate {
  using I = typename V::I;
  using H = typename V::H;
  using F = typename V::F;
  using Bytes = typename V::Bytes;
  static constexpr int kLanes = V::kLanes;
  static constexpr int kLaneShift = std::countr_zero(static_cast<unsigned>(kLanes));
  static constexpr int kRayCount = static_cast<int>(kRays.size());
  // Farther than any two colours are.
  static constexpr std::int32_t kFar = 1 << 30;

 public:
  explicit RowEstimate(const EdgeRow& row)
      : row_(row),
        object_row_(row.object + static_cast<std::ptrdiff_t>(row.y) * row.width),
        backdrop_row_(row.backdrop + static_cast<std::ptrdiff_t>(row.y) * row.width) {
    for (int i = 0; i < kLanes; ++i) {
      iota_[i] = i;
      lane_bit_[i] = 1 << i;
    }
  }

  std::size_t Run(EdgePixel* out) const {
    const std::size_t first = static_cast<std::size_t>(row_.span.begin) / 64;
    const std::size_t end = static_cast<std::size_t>(row_.span.end - 1) / 64 + 1;
    for (std::int32_t x = row_.span.begin / V::kWidth * V::kWidth; x < row_.span.end;
         x += V::kWidth) {
      if ((row_.held[x / 64] >> (x % 64) & kChunkBits) == 0) continue;
      ChunkSteps(x);
    }
    // Each group starts at the first band pixel not yet done, so that a run of band pixels
    // shares as few groups as it can.
    std::size_t count = 0;
    std::int32_t done = 0;
    for (std::size_t k = first; k < end; ++k) {
      const auto start = static_cast<std::int32_t>(k * 64);
      for (std::uint64_t bits = row_.held[k] & From(done - start); bits != 0;
           bits &= From(done - start)) {
        const std::int32_t x = start + std::countr_zero(bits);
        if (row_.estimate) {
          count += Group(x, HeldFrom(x, k), out + count);
        } else {
          for (std::size_t up = 0; up < kUpRays; ++up)
            CarryUp(x, up);
        }
        done = x + kLanes;
      }
    }
    return count;
  }

 private:
  // The bits from bit `from` on.
  static std::uint64_t From(std::int32_t from) {
    return from <= 0 ? ~std::uint64_t{0} : from >= 64 ? 0 : ~std::uint64_t{0} << from;
  }
  // Which of the pixels x .. x + kLanes - 1 are band pixels, x in word k.
  std::uint32_t HeldFrom(std::int32_t x, std::size_t k) const {
    const int shift = x % 64;
    std::uint64_t bits = row_.held[k] >> shift;
    if (shift > 64 - kLanes && k + 1 < row_.words) bits |= row_.held[k + 1] << (64 - shift);
    return static_cast<std::uint32_t>(bits & kGroupBits);
  }

  static constexpr std::uint64_t kChunkBits = ~std::uint64_t{0} >> (64 - V::kWidth);
  static constexpr std::uint32_t kGroupBits = (1u << kLanes) - 1;

  // A colour's channels as R | B << 16 and G, for MAdd.
  struct Channels {
    I rb, g;
    explicit Channels(I colour) : rb(colour & 0x00FF00FF), g(colour >> 8 & 0xFF) {}
    Channels(I r_and_b, I green) : rb(r_and_b), g(green) {}
  };
  static I Distance(const Channels& a, const Channels& b) {
    const H rb = (H)a.rb - (H)b.rb, g = (H)a.g - (H)b.g;
    return V::MAdd(rb, rb) + V::MAdd(g, g);
  }

  static I Broadcast(std::int32_t value) { return I{} + value; }
  static F Float(I value) { return __builtin_convertvector(value, F); }
  static I Max(I a, I b) { return a > b ? a : b; }

  // num / den rounded down, exactly, for 0 <= num < 2^24 and den > 0: both are exact floats, and
  // their quotient, rounded once by less than q 2^-24 < 1 / den, cannot pass the next whole
  // number, which a quotient that is not whole lies 1 / den or more from.
  static I SmallQuotient(I num, I den) {
    return __builtin_convertvector(Float(num) / Float(den), I);
  }
  // The same for larger num, num + 2 den < 2^31 and quotients below 2^22: that float quotient is
  // within one of it.
  static I Quotient(I num, I den) {
    I q = SmallQuotient(num, den);
    q += q * den > num;         // -1 where too large
    q -= (q + 1) * den <= num;  // +1 where too small
    return q;
  }

  // For each ray, the steps to the first pixel that is not a held band pixel (out of the band,
  // white in both pictures or beyond the picture), or 0 when the ray stays in the band as far as
  // it reaches, for the pixels x .. x + kWidth - 1.
  // The rays that do not go up, all at once a step at a time: going is 0xFF, so -1, while a
  // pixel's ray has met only held band pixels.
  void ChunkSteps(std::int32_t x) const {
    static_assert(kRays[0][1] == 0 && kRays[1][1] == 1 && kRays[2][1] == 1 && kRays[3][1] == 1 &&
                  kRays[4][1] == 0 && kFirstUpRay == 5);
    Bytes going[kFirstUpRay], run[kFirstUpRay];
    for (int ray = 0; ray < kFirstUpRay; ++ray) {
      going[ray] = ~Bytes{};
      run[ray] = Bytes{};
    }
    const std::uint8_t* row = row_.held_bytes[row_.reach] + x;
    for (std::int32_t s = 1; s <= row_.reach; ++s) {
      const std::uint8_t* below = row_.held_bytes[row_.reach + s] + x;
      const std::uint8_t* at[kFirstUpRay] = {row + s, below + s, below, below - s, row - s};
      for (int ray = 0; ray < kFirstUpRay; ++ray) {
        Bytes held;
        std::memcpy(&held, at[ray], sizeof held);
        going[ray] &= held;
        run[ray] -= going[ray];
      }
    }
    for (int ray = 0; ray < kFirstUpRay; ++ray) {
      const Bytes stop =
          (run[ray] + 1) & (Bytes)(run[ray] != static_cast<std::uint8_t>(row_.reach));
      std::memcpy(Steps(ray) + x, &stop, sizeof stop);
    }
  }

  // A ray that goes up stops at (x + dx, y - 1) when that pixel is not a held band pixel, and
  // takes it as its candidate if it is one; else it goes on as that pixel's own ray does, a step
  // further. So its candidates are carried from row to row, a lane's as its colour, its kind and
  // its steps (0 where it stays in the band as far as it reaches) in one word.
  static constexpr int kFirstUpRay = kRayCount - static_cast<int>(kUpRays);
  static constexpr std::size_t kFirstDownRay = 1, kDownRays = 3;
  static constexpr int kKindShift = 24, kStepShift = 26;
  static constexpr std::int32_t kColourBits = (1 << kKindShift) - 1;
  static constexpr std::int32_t kObjectKind = 1, kBackdropKind = 2;  // 0: none

  static I StepsOf(I carried) { return carried >> kStepShift & 0x3F; }
  static I KindOf(I carried) { return carried >> kKindShift & 3; }

  // Up ray `up`'s candidates for the pixels x .. x + kLanes - 1, written for the next row too.
  I CarryUp(std::int32_t x, std::size_t up) const {
    const std::int32_t dx = kRays[static_cast<std::size_t>(kFirstUpRay) + up][0];
    I carried = Broadcast(1 << kStepShift);  // above the first row: stops there, no candidate
    if (row_.y > 0) {
      const I object = LoadIn(object_row_ - row_.width, x + dx);
      const I backdrop = LoadIn(backdrop_row_ - row_.width, x + dx);
      const I kind = object != -1     ? Broadcast(kObjectKind)
                     : backdrop != -1 ? Broadcast(kBackdropKind)
                                      : I{};
      const I here =
          ((object != -1 ? object : backdrop) & kColourBits) | kind << kKindShift | 1 << kStepShift;
      I before;
      std::memcpy(&before, row_.up_before + up * row_.up_stride + x + dx, sizeof before);
      const I steps = StepsOf(before) + 1;
      const I further = (before & (kColourBits | 3 << kKindShift)) |
                        ((StepsOf(before) == 0) | (steps > row_.reach) ? I{} : steps << kStepShift);
      carried = V::Widen(row_.held_bytes[row_.reach - 1] + x + dx) != 0 ? further : here;
    }
    std::memcpy(row_.up_now + up * row_.up_stride + x, &carried, sizeof carried);
    return carried;
  }

  std::uint8_t* Steps(int ray) const {
    return row_.steps + static_cast<std::size_t>(ray) * row_.steps_stride;
  }

  // The stored pixels x .. x + kLanes - 1 of a picture's row, white beyond the picture, as the
  // pixels there count.
  I Load(const std::uint32_t* picture, std::int32_t y, std::int32_t x) const {
    return LoadIn(picture + static_cast<std::ptrdiff_t>(y) * row_.width, x);
  }
  I LoadIn(const std::uint32_t* row, std::int32_t x) const {
    I pixels;
    if (x >= 0 && x + kLanes <= row_.width) {
      std::memcpy(&pixels, row + x, sizeof pixels);
      return pixels;
    }
    pixels = Broadcast(-1);
    for (int i = 0; i < kLanes; ++i) {
      if (x + i >= 0 && x + i < row_.width) pixels[i] = static_cast<std::int32_t>(row[x + i]);
    }
    return pixels;
  }

  struct Lanes {
    I held;      // the band pixels among them
    I own;       // the object picture's pixels, white where the backdrop holds them
    Channels c;  // the observed colours
    I steps[kRayCount];
    I up[kUpRays];          // the up rays' candidates, carried
    I below[kDownRays][2];  // the down rays' object and backdrop pixels

    Lanes(I held_lanes, I own_pixels, I observed)
        : held(held_lanes), own(own_pixels), c(observed) {}
  };

  // The known pixels the rays meet: object candidates (one a ray, the last for a thin part's
  // strongest pixel) and the backdrop's, as their nearest distance to C and their sums.
  struct Candidates {
    I f_rb[kRayCount + 1], f_g[kRayCount + 1], f_ok[kRayCount + 1];
    I nearest_object = Broadcast(kFar), nearest_backdrop = Broadcast(kFar);
    I sum_rb{}, sum_g{}, backdrops{};
  };

  std::size_t Group(std::int32_t x, std::uint32_t bits, EdgePixel* out) const {
    const I own = LoadIn(object_row_, x);
    const I observed = own == -1 ? LoadIn(backdrop_row_, x) : own;
    Lanes lanes((Broadcast(static_cast<std::int32_t>(bits)) & lane_bit_) != 0, own, observed);
    for (int ray = 0; ray < kFirstUpRay; ++ray)
      lanes.steps[ray] = V::Widen(Steps(ray) + x);
    for (std::size_t up = 0; up < kUpRays; ++up) {
      lanes.up[up] = CarryUp(x, up);
      lanes.steps[kFirstUpRay + static_cast<int>(up)] = StepsOf(lanes.up[up]);
    }
    Below(x, lanes);
    alignas(sizeof(I)) std::int32_t rgba[kLanes];
    const I result = Estimate(x, lanes);
    std::memcpy(rgba, &result, sizeof rgba);
    // Every lane is written, and only the band's advance: the room past the row takes the rest.
    std::size_t count = 0;
    for (int i = 0; i < kLanes; ++i) {
      out[count] = {x + i, static_cast<std::uint32_t>(rgba[i])};
      count += bits >> i & 1;
    }
    return count;
  }

  I Estimate(std::int32_t x, const Lanes& lanes) const {
    Candidates found;
    Meet(x, lanes, found);
    // A colour that the backdrop shows near is backdrop: its noise, or a speck of it the fill
    // left, gets no faint alpha.
    const I transparent =
        (found.nearest_backdrop < kSameColour) & (found.nearest_backdrop < found.nearest_object);
    const I hard =
        lanes.own == -1 ? Broadcast(static_cast<std::int32_t>(kTransparentWhite)) : lanes.own;
    const I paired = lanes.held & ~transparent & (found.backdrops > 0);
    const I white = Broadcast(static_cast<std::int32_t>(kTransparentWhite));
    if (!V::Any(paired)) return transparent ? white : hard;
    const Channels b = MeanBackdrop(found);
    // Strands and specks thinner than the band show no pure object pixel: their most
    // object-like pixel stands for F.
    const I thin = paired & (found.nearest_object == kFar);
    const bool any_thin = V::Any(thin);
    if (any_thin) Strongest(x, lanes, thin, b, found);
    I dot, contrast;
    const I has =
        BestPair(lanes.c, b, paired, found, kRayCount + (any_thin ? 1 : 0), dot, contrast);
    const I clamped = dot < 0 ? I{} : dot > contrast ? contrast : dot;
    I alpha = Quotient(clamped * 510 + contrast, contrast * 2);
    alpha = thin & (dot * 100 > contrast * kThinOpaquePercent) ? Broadcast(255) : alpha;
    return transparent ? white : has ? (alpha > 0 ? Mix(lanes.c, b, alpha) : white) : hard;
  }

  // The first pixel beyond the band along each ray: an object pixel is a candidate F, a backdrop
  // pixel a candidate B; white in both, or beyond the picture, is none. Each step's pixels load
  // at once, for the lanes whose ray stops there; each ray is code of its own, its direction
  // known.
  void Meet(std::int32_t x, const Lanes& lanes, Candidates& found) const {
    MeetRays(x, lanes, found, std::make_index_sequence<kRayCount>());
  }
  template <std::size_t... kRay>
  void MeetRays(std::int32_t x, const Lanes& lanes, Candidates& found,
                std::index_sequence<kRay...>) const {
    (MeetRay<kRay>(x, lanes, found), ...);
  }

  template <std::size_t kRay>
  void MeetRay(std::int32_t x, const Lanes& lanes, Candidates& found) const {
    constexpr std::int32_t kDx = kRays[kRay][0], kDy = kRays[kRay][1];
    if constexpr (kDy < 0) {
      const I carried = lanes.up[kRay - kFirstUpRay];
      const I valid = StepsOf(carried) != 0;
      Take(kRay, lanes, valid & (KindOf(carried) == kObjectKind),
           valid & (KindOf(carried) == kBackdropKind), carried, found);
    } else if constexpr (kDy == 0) {
      const auto [object, backdrop] = Along<kDx>(x, lanes.steps[kRay]);
      TakePixels(kRay, lanes, object, backdrop, found);
    } else {
      TakePixels(kRay, lanes, lanes.below[kRay - kFirstDownRay][0],
                 lanes.below[kRay - kFirstDownRay][1], found);
    }
  }
  static void TakePixels(std::size_t ray, const Lanes& lanes, I object, I backdrop,
                         Candidates& found) {
    const I white = object == -1;
    Take(ray, lanes, ~white, white & (backdrop != -1), white ? backdrop : object, found);
  }

  // The same along the row: each lane's pixel is picked from the row's vectors it may lie in.
  template <std::int32_t kDx>
  std::pair<I, I> Along(std::int32_t x, I stop) const {
    const I at = iota_ + stop * kDx;  // from x
    const I valid = stop != 0, lane = at & (kLanes - 1), vector = at >> kLaneShift;
    I object = Broadcast(-1), backdrop = Broadcast(-1);
    const std::int32_t vectors = (kLanes - 1 + row_.reach) / kLanes;
    for (std::int32_t v = kDx > 0 ? 0 : -vectors; v <= (kDx > 0 ? vectors : 0); ++v) {
      const I here = valid & (vector == v);
      object = here ? V::Permute(LoadIn(object_row_, x + v * kLanes), lane) : object;
      backdrop = here ? V::Permute(LoadIn(backdrop_row_, x + v * kLanes), lane) : backdrop;
    }
    return {object, backdrop};
  }

  // The object and backdrop pixels where the rays that go down stop (kRays 1, 2 and 3: right,
  // straight and left), white where a lane's does not, all at once a row below at a time.
  void Below(std::int32_t x, Lanes& lanes) const {
    const I right = lanes.steps[kFirstDownRay], down = lanes.steps[kFirstDownRay + 1],
            left = lanes.steps[kFirstDownRay + 2];
    I o_right = Broadcast(-1), o_down = o_right, o_left = o_right;
    I b_right = o_right, b_down = o_right, b_left = o_right;
    // While every lane's pixels are within the picture, loads need no checks.
    const std::int32_t inside =
        std::min({row_.reach, row_.height - 1 - row_.y, x, row_.width - kLanes - x});
    const std::uint32_t* object = object_row_ + x;
    const std::uint32_t* backdrop = backdrop_row_ + x;
    I s{};
    std::int32_t step = 1;
    for (; step <= inside; ++step) {
      s += 1;
      object += row_.width;
      backdrop += row_.width;
      const I here_right = right == s, here_down = down == s, here_left = left == s;
      o_right = here_right ? LoadRow(object + step) : o_right;
      b_right = here_right ? LoadRow(backdrop + step) : b_right;
      o_down = here_down ? LoadRow(object) : o_down;
      b_down = here_down ? LoadRow(backdrop) : b_down;
      o_left = here_left ? LoadRow(object - step) : o_left;
      b_left = here_left ? LoadRow(backdrop - step) : b_left;
    }
    for (; step <= row_.reach && row_.y + step < row_.height; ++step) {
      const std::int32_t y = row_.y + step;
      const I here_right = right == step, here_down = down == step, here_left = left == step;
      o_right = here_right ? Load(row_.object, y, x + step) : o_right;
      b_right = here_right ? Load(row_.backdrop, y, x + step) : b_right;
      o_down = here_down ? Load(row_.object, y, x) : o_down;
      b_down = here_down ? Load(row_.backdrop, y, x) : b_down;
      o_left = here_left ? Load(row_.object, y, x - step) : o_left;
      b_left = here_left ? Load(row_.backdrop, y, x - step) : b_left;
    }
    lanes.below[0][0] = o_right;
    lanes.below[0][1] = b_right;
    lanes.below[1][0] = o_down;
    lanes.below[1][1] = b_down;
    lanes.below[2][0] = o_left;
    lanes.below[2][1] = b_left;
  }

  // Ray `ray`'s candidates into the ones found: the object's where `is_object`, the backdrop's
  // where `is_backdrop`, of the colour `pixel`.
  static void Take(std::size_t ray, const Lanes& lanes, I is_object, I is_backdrop, I pixel,
                   Candidates& found) {
    const Channels colour(pixel);
    const I d = Distance(lanes.c, colour);
    found.nearest_backdrop =
        is_backdrop & (d < found.nearest_backdrop) ? d : found.nearest_backdrop;
    found.f_ok[ray] = is_object;
    found.nearest_object = is_object & (d < found.nearest_object) ? d : found.nearest_object;
    found.f_rb[ray] = colour.rb;
    found.f_g[ray] = colour.g;
    found.sum_rb += is_backdrop & colour.rb;
    found.sum_g += is_backdrop & colour.g;
    found.backdrops -= is_backdrop;
  }

  static I LoadRow(const std::uint32_t* pixels) {
    I loaded;
    std::memcpy(&loaded, pixels, sizeof loaded);
    return loaded;
  }

  // The backdrop is smooth: the rounded mean of its candidates stands for B, with less noise than
  // any one of them. Division by their count (1 to 8) as a multiplication by a little more than
  // 2^16 / count, which is exact for sums this small.
  static Channels MeanBackdrop(const Candidates& found) {
    const I n = Max(found.backdrops, Broadcast(1)), half = n >> 1;
    const I scale = __builtin_convertvector(65536.0f / Float(n), I) + 1;
    const auto mean = [&](I sum) { return (sum + half) * scale >> 16; };
    return {mean(found.sum_rb & 0xFFFF) | mean(found.sum_rb >> 16) << 16, mean(found.sum_g)};
  }

  // Of the object pixels in the band that the rays pass before they stop (and the pixel itself
  // when it is one), the one farthest from B: the last object candidate, for the thin lanes.
  void Strongest(std::int32_t x, const Lanes& lanes, I thin, const Channels& b,
                 Candidates& found) const {
    const I own = lanes.own != -1;
    I best = own ? Distance(lanes.c, b) : Broadcast(-1);
    I best_rb = lanes.c.rb, best_g = lanes.c.g;
    for (int ray = 0; ray < kRayCount; ++ray) {
      const auto [dx, dy] = kRays[static_cast<std::size_t>(ray)];
      const I stop = lanes.steps[ray];
      I walking = thin;
      for (std::int32_t s = 1; s <= row_.reach; ++s) {
        walking &= (stop == 0) | (stop > s);
        if (!V::Any(walking)) break;
        // The walking lanes' pixels are band pixels, so within the picture.
        const I object = Load(row_.object, row_.y + s * dy, x + s * dx);
        walking &= object != -1;
        const Channels colour(object);
        const I d = Distance(colour, b);
        const I better = walking & (d > best);
        best = better ? d : best;
        best_rb = better ? colour.rb : best_rb;
        best_g = better ? colour.g : best_g;
      }
    }
    found.f_rb[kRayCount] = best_rb;
    found.f_g[kRayCount] = best_g;
    found.f_ok[kRayCount] = thin & (best >= 0);
  }

  // Of the object candidates with enough contrast to B, the one whose mix with B comes closest
  // to C (the first of equals): its dot product (C - B).(F - B) and contrast |F - B|^2, and
  // whether there is one. Closest is the largest gain |C - B|^2 - residual, a fraction compared
  // by cross-multiplication: dot^2 / contrast where the alpha dot / contrast falls in [0, 1];
  // 2 dot - contrast where alpha clamps to 1 (the residual is |C - F|^2); 0 where it clamps to 0.
  I BestPair(const Channels& c, const Channels& b, I paired, const Candidates& found,
             int candidates, I& dot, I& contrast) const {
    const H cb_rb = (H)c.rb - (H)b.rb, cb_g = (H)c.g - (H)b.g;
    F best_gain = F{} - 1.0f, best_over = F{} + 1.0f;
    dot = I{};
    contrast = Broadcast(1);
    for (int i = 0; i < candidates; ++i) {
      if (!V::Any(found.f_ok[i] & paired)) continue;
      const H fb_rb = (H)found.f_rb[i] - (H)b.rb, fb_g = (H)found.f_g[i] - (H)b.g;
      const I con = V::MAdd(fb_rb, fb_rb) + V::MAdd(fb_g, fb_g);
      const I d = V::MAdd(cb_rb, fb_rb) + V::MAdd(cb_g, fb_g);
      const I high = d >= con;
      const F gain = high ? Float(d * 2 - con) : d <= 0 ? F{} : Float(d) * Float(d);
      const F over = high ? F{} + 1.0f : Float(con);
      const I better =
          found.f_ok[i] & paired & (con >= kMinContrast) & (gain * best_over > best_gain * over);
      best_gain = better ? gain : best_gain;
      best_over = better ? over : best_over;
      dot = better ? d : dot;
      contrast = better ? con : contrast;
    }
    return best_gain >= 0;
  }

  // The bytes of a pixel of colour c over backdrop b at alpha/255: F = B + (C - B) / a, rounded,
  // so that a * F + (1 - a) * B gives c again wherever F stays within the channel range.
  static I Mix(const Channels& c, const Channels& b, I alpha) {
    const I twice = Max(alpha, Broadcast(1)) * 2;
    const auto solve = [&](I c_channel, I b_channel) {
      const I t = c_channel - b_channel;
      const I q = SmallQuotient((t < 0 ? -t : t) * 510 + alpha, twice);
      const I f = b_channel + (t < 0 ? -q : q);
      return f < 0 ? I{} : f > 255 ? Broadcast(255) : f;
    };
    return solve(c.rb & 0xFFFF, b.rb & 0xFFFF) | solve(c.g, b.g) << 8 |
           solve(c.rb >> 16, b.rb >> 16) << 16 | alpha << 24;
  }

  const EdgeRow& row_;
  const std::uint32_t* object_row_;  // row y of each picture
  const std::uint32_t* backdrop_row_;
  I iota_;      // each lane's index
  I lane_bit_;  // 1 << index
};

}  // namespace
}  // namespace zorven::cutout_kernels
