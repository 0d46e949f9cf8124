#pragma once

// The row estimate written once over a vector type V (see edge_lanes.h); edge_kernels_sse2.cpp,
// edge_kernels_avx2.cpp and edge_kernels_avx512.cpp instantiate it. Included only there, and
// everything here has internal linkage, so each unit keeps its own copy compiled for its own
// instruction set.
//
// A lane is a pixel: a group of lanes is consecutive pixels of the row, those not in the band
// masked, so that the pixels' own colours and their rays' steps load at once; a vector holds one
// group, or two from columns of their own. Each band pixel's observed colour C is taken as
// a * F + (1 - a) * B for the candidates F and B its rays meet, as edge_estimate.h says; every
// choice is made in every lane and the lanes pick their own.

#include <bit>

#include "edge_kernels.h"
#include "edge_lanes.h"
#include "edge_rays_impl.h"
#include "edge_rules.h"
#include "engine/cutout_rgba.h"

namespace zorven::cutout_kernels {
namespace {

template <class V>
class RowEstimate : LaneMath<V> {
  using M = LaneMath<V>;
  using M::Broadcast;
  using M::Float;
  using M::kFar;
  using M::kGroupLanes;
  using M::Max;
  using M::Quotient;
  using M::SmallQuotient;
  using typename M::Channels;
  using typename M::Columns;
  using typename M::F;
  using typename M::I;
  using Lanes = typename RayCandidates<V>::Lanes;
  using Candidates = typename RayCandidates<V>::Candidates;
  static constexpr int kRayCount = static_cast<int>(kRays.size());

 public:
  explicit RowEstimate(const EdgeRow& row) : row_(row), rays_(row) {}

  std::size_t Run(EdgePixel* out) const {
    const std::size_t first = static_cast<std::size_t>(row_.span.begin) / 64;
    const std::size_t end = static_cast<std::size_t>(row_.span.end - 1) / 64 + 1;
    // The rays' steps of the chunks that hold band pixels, looked for a word at a time.
    for (std::size_t k = first; k < end; ++k) {
      const std::uint64_t word = row_.held[k];
      if (word == 0) continue;
      for (int chunk = 0; chunk < 64; chunk += V::kWidth) {
        if ((word >> chunk & kChunkBits) != 0)
          rays_.ChunkSteps(static_cast<std::int32_t>(k * 64) + chunk);
      }
    }
    // Each group starts at the first band pixel not yet done, so that a run of band pixels
    // shares as few groups as it can; a vector takes V::kGroups of them at a time.
    std::size_t count = 0;
    std::int32_t done = 0;
    Columns x;
    std::uint32_t bits = 0;
    int groups = 0;
    const auto vector = [&] {
      for (int g = groups; g < V::kGroups; ++g)
        x.at[g] = x.at[groups - 1];
      if (row_.estimate) {
        count += Vector(x, bits, out + count);
      } else {
        for (std::size_t up = 0; up < kUpRays; ++up)
          rays_.CarryUp(x, up);
      }
      groups = 0;
      bits = 0;
    };
    for (std::size_t k = first; k < end; ++k) {
      const auto start = static_cast<std::int32_t>(k * 64);
      for (std::uint64_t held = row_.held[k] & From(done - start); held != 0;
           held &= From(done - start)) {
        const std::int32_t column = start + std::countr_zero(held);
        x.at[groups] = column;
        bits |= HeldFrom(column, k) << groups * kGroupLanes;
        if (++groups == V::kGroups) vector();
        done = column + kGroupLanes;
      }
    }
    if (groups > 0) vector();
    return count;
  }

 private:
  static constexpr std::uint64_t kChunkBits = ~std::uint64_t{0} >> (64 - V::kWidth);
  static constexpr std::uint32_t kGroupBits = (1u << kGroupLanes) - 1;

  // The bits from bit `from` on.
  static std::uint64_t From(std::int32_t from) {
    return from <= 0 ? ~std::uint64_t{0} : from >= 64 ? 0 : ~std::uint64_t{0} << from;
  }
  // Which of the pixels x .. x + kGroupLanes - 1 are band pixels, x in word k.
  std::uint32_t HeldFrom(std::int32_t x, std::size_t k) const {
    const int shift = x % 64;
    std::uint64_t bits = row_.held[k] >> shift;
    if (shift > 64 - kGroupLanes && k + 1 < row_.words) bits |= row_.held[k + 1] << (64 - shift);
    return static_cast<std::uint32_t>(bits & kGroupBits);
  }

  // Of the lines the band finder reads later, this many are asked for a vector, the work
  // between its reads spread over: fewer leave more of them to its read, more stall the vector.
  static constexpr int kAheadLines = 32;

  std::size_t Vector(Columns x, std::uint32_t bits, EdgePixel* out) const {
    row_.ahead->Ask(kAheadLines);
    const Lanes lanes = rays_.Prepare(x, bits);
    return V::Keep(x, Estimate(x, lanes), bits, out);
  }

  I Estimate(Columns x, const Lanes& lanes) const {
    Candidates found;
    rays_.Meet(x, lanes, found);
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
    if (any_thin) rays_.Strongest(x, lanes, thin, b, found);
    I dot, contrast;
    const I has =
        BestPair(lanes.c, b, paired, found, kRayCount + (any_thin ? 1 : 0), dot, contrast);
    const I clamped = dot < 0 ? I{} : dot > contrast ? contrast : dot;
    I alpha = Quotient(clamped * 510 + contrast, contrast * 2);
    alpha = (thin & (dot * 100 > contrast * kThinOpaquePercent)) ? Broadcast(255) : alpha;
    return transparent ? white : has ? (alpha > 0 ? Mix(lanes.c, b, alpha) : white) : hard;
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

  // Of the object candidates with enough contrast to B, the one whose mix with B comes closest
  // to C (the first of equals): its dot product (C - B).(F - B) and contrast |F - B|^2, and
  // whether there is one. Closest is the largest gain |C - B|^2 - residual, a fraction compared
  // by cross-multiplication: dot^2 / contrast where the alpha dot / contrast falls in [0, 1];
  // 2 dot - contrast where alpha clamps to 1 (the residual is |C - F|^2); 0 where it clamps to 0.
  // Since |C - F|^2 = |C - B|^2 - 2 dot + contrast, 2 dot - contrast is |C - B|^2 - |C - F|^2,
  // from the distance each candidate was taken with.
  I BestPair(const Channels& c, const Channels& b, I paired, const Candidates& found,
             int candidates, I& dot, I& contrast) const {
    const I from_backdrop = M::Distance(c, b);
    F best_gain = F{} - 1.0f, best_over = F{} + 1.0f;
    dot = I{};
    contrast = Broadcast(1);
    // Unrolled over all kRayCount + 1, so that one candidate's arithmetic overlaps the choice
    // before it.
#pragma GCC unroll 9
    for (int i = 0; i < candidates; ++i) {
      if (!V::Any(found.f_ok[i] & paired)) continue;
      const I con = M::Distance(Channels(found.f_rb[i], found.f_g[i]), b);
      const I twice_less = from_backdrop - found.f_distance[i];  // 2 dot - con
      const I d = (twice_less + con) >> 1;
      const I high = twice_less >= con;
      const F positive = Float(Max(d, I{}));
      // A candidate not taken gains -infinity, never better, so that of the choice's steps only
      // the comparison waits for the one before.
      const I taken = found.f_ok[i] & paired & (con >= kMinContrast);
      const F gain =
          taken ? (high ? Float(twice_less) : positive * positive) : F{} - __builtin_inff();
      const F over = high ? F{} + 1.0f : Float(con);
      const I better = gain * best_over > best_gain * over;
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
  RayCandidates<V> rays_;
};

}  // namespace
}  // namespace zorven::cutout_kernels
