#pragma once

// The candidates that a row's band pixels meet along their rays, a vector of pixels at a time:
// the rays' steps to the first pixel beyond the band, that pixel's colour and kind, and for the
// thin parts the strongest pixel the rays pass. Included only by edge_kernels_impl.h.

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "edge_kernels.h"
#include "edge_lanes.h"
#include "edge_rules.h"

namespace zorven::cutout_kernels {
namespace {

template <class V>
class RayCandidates : LaneMath<V> {
  using M = LaneMath<V>;
  using typename M::Channels;
  using typename M::I;
  using Bytes = typename V::Bytes;
  using M::Broadcast;
  using M::Distance;
  using M::kFar;
  using M::kGroupLanes;
  using M::kLanes;
  using M::Min;
  using Columns = typename V::Columns;
  static constexpr int kLaneShift = std::countr_zero(static_cast<unsigned>(kGroupLanes));
  static constexpr int kRayCount = static_cast<int>(kRays.size());

 public:
  explicit RayCandidates(const EdgeRow& row)
      : row_(row),
        object_row_(row.object + static_cast<std::ptrdiff_t>(row.y) * row.width),
        backdrop_row_(row.backdrop + static_cast<std::ptrdiff_t>(row.y) * row.width),
        whole_loads_(static_cast<std::uint32_t>(std::max(0, row.width - kGroupLanes + 1))),
        rows_below_(std::min(row.reach, row.height - 1 - row.y)) {
    for (int i = 0; i < kLanes; ++i) {
      iota_[i] = i % kGroupLanes;
      lane_bit_[i] = 1 << i;
    }
  }

  // A ray that goes up stops at (x + dx, y - 1) when that pixel is not a held band pixel, and
  // takes it as its candidate if it is one; else it goes on as that pixel's own ray does, a step
  // further. So its candidates are carried from row to row, a lane's as its colour, merged (an
  // object pixel as stored, so below -1; a backdrop pixel without its top byte, so 0 or more;
  // white for none), and its steps, a candidate only up to the reach.
  static constexpr int kFirstUpRay = kRayCount - static_cast<int>(kUpRays);
  static constexpr std::size_t kFirstDownRay = 1, kDownRays = 3;
  static constexpr std::int32_t kColourBits = 0x00FFFFFF;

  struct Carried {
    I colour, steps;
  };

  // Up ray `up`'s candidates for the pixels of the groups at x, written for the next row too.
  Carried CarryUp(Columns x, std::size_t up) const {
    const std::int32_t dx = kRays[static_cast<std::size_t>(kFirstUpRay) + up][0];
    const std::int32_t* before = row_.up_before + 2 * up * row_.up_stride;
    std::int32_t* now = row_.up_now + 2 * up * row_.up_stride;
    Carried carried{Broadcast(-1), Broadcast(1)};  // above the first row: stops there, none
    if (row_.y > 0) {
      const Columns above = x + dx;
      const I object = LoadIn(object_row_ - row_.width, above);
      const I backdrop = LoadIn(backdrop_row_ - row_.width, above);
      const I here = object != -1 ? object : backdrop == -1 ? backdrop : backdrop & kColourBits;
      const I colour = V::Load(before, above), steps = V::Load(before + row_.up_stride, above);
      const I held = V::Widen(row_.held_bytes[row_.reach - 1], above) != 0;
      carried = {held ? colour : here, held ? steps + 1 : Broadcast(1)};
    }
    V::Store(now, x, carried.colour);
    V::Store(now + row_.up_stride, x, carried.steps);
    return carried;
  }

  struct Lanes {
    I held;      // the band pixels among them
    I own;       // the object picture's pixels, white where the backdrop holds them
    Channels c;  // the observed colours
    I steps[kRayCount];
    Carried up[kUpRays];    // the up rays' candidates
    I below[kDownRays][2];  // the down rays' object and backdrop pixels

    Lanes(I held_lanes, I own_pixels, I observed)
        : held(held_lanes), own(own_pixels), c(observed) {}
  };

  // The known pixels the rays meet: object candidates (one a ray, the last for a thin part's
  // strongest pixel) with their distances to C, and the backdrop's, as their nearest distance to
  // C and their sums.
  struct Candidates {
    I f_rb[kRayCount + 1], f_g[kRayCount + 1], f_ok[kRayCount + 1], f_distance[kRayCount + 1];
    I nearest_object = Broadcast(kFar), nearest_backdrop = Broadcast(kFar);
    I sum_rb{}, sum_g{}, backdrops{};
  };

  // The lanes of the groups at x, `bits` those in the band, with their rays' steps and the
  // candidates of the rays that go up and down, once the chunks' steps are known.
  Lanes Prepare(Columns x, std::uint32_t bits) const {
    const I own = LoadIn(object_row_, x);
    const I observed = own == -1 ? LoadIn(backdrop_row_, x) : own;
    Lanes lanes((Broadcast(static_cast<std::int32_t>(bits)) & lane_bit_) != 0, own, observed);
    for (int ray = 0; ray < kFirstUpRay; ++ray)
      lanes.steps[ray] = V::Widen(Steps(ray), x);
    for (std::size_t up = 0; up < kUpRays; ++up) {
      lanes.up[up] = CarryUp(x, up);
      const I steps = lanes.up[up].steps;
      lanes.steps[kFirstUpRay + static_cast<int>(up)] = steps > row_.reach ? I{} : steps;
    }
    Below(x, lanes);
    return lanes;
  }

  // For each ray that does not go up, the steps to the first pixel that is not a held band pixel
  // (out of the band, white in both pictures or beyond the picture), or 0 where the ray stays in
  // the band as far as it reaches, for the pixels x .. x + kWidth - 1: the five at once, a step
  // at a time; going is 0xFF, so -1, while a pixel's ray has met only held band pixels.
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

  // The first pixel beyond the band along each ray: an object pixel is a candidate F, a backdrop
  // pixel a candidate B; white in both, or beyond the picture, is none. Each step's pixels load
  // at once, for the lanes whose ray stops there; each ray is code of its own, its direction
  // known.
  void Meet(Columns x, const Lanes& lanes, Candidates& found) const {
    MeetRays(x, lanes, found, std::make_index_sequence<kRayCount>());
  }

  // Of the object pixels in the band that the rays pass before they stop (and the pixel itself
  // when it is one), the one farthest from B: the last object candidate, for the thin lanes.
  void Strongest(Columns x, const Lanes& lanes, I thin, const Channels& b,
                 Candidates& found) const {
    // The best so far as its distance and pixel, -1 for none: a lane that stopped walking takes
    // -1 as its step's distance, which is never better.
    I best = lanes.own != -1 ? Distance(lanes.c, b) : Broadcast(-1);
    I best_pixel = lanes.own;
    const bool inside =
        x.First() >= row_.reach && x.Last() + kGroupLanes + row_.reach <= row_.width;
    for (int ray = 0; ray < kRayCount; ++ray) {
      const auto [dx, dy] = kRays[static_cast<std::size_t>(ray)];
      // The last step each lane walks: the one before its ray stops, or the reach.
      const I stop = lanes.steps[ray];
      const I last = stop == 0 ? Broadcast(row_.reach) : stop - 1;
      I stopped = ~thin;
      // The walking lanes' pixels are band pixels, so their rows within the picture.
      const std::uint32_t* row = object_row_;
      const std::ptrdiff_t rows = static_cast<std::ptrdiff_t>(dy) * row_.width;
      for (std::int32_t s = 1; s <= row_.reach; ++s) {
        stopped |= last < s;
        if (V::All(stopped)) break;
        row += rows;
        const Columns column = x + s * dx;
        const I object = inside ? V::Load(row, column) : LoadIn(row, column);
        stopped |= object == -1;
        const I d = Distance(Channels(object), b) | stopped;
        const I better = d > best;
        best = better ? d : best;
        best_pixel = better ? object : best_pixel;
      }
    }
    // Where there is none, the candidate is not taken: its colour does not matter.
    const Channels strongest(best_pixel);
    found.f_rb[kRayCount] = strongest.rb;
    found.f_g[kRayCount] = strongest.g;
    found.f_ok[kRayCount] = thin & (best >= 0);
    found.f_distance[kRayCount] = Distance(lanes.c, strongest);
  }

 private:
  template <std::size_t... kRay>
  void MeetRays(Columns x, const Lanes& lanes, Candidates& found,
                std::index_sequence<kRay...>) const {
    (MeetRay<kRay>(x, lanes, found), ...);
  }

  template <std::size_t kRay>
  void MeetRay(Columns x, const Lanes& lanes, Candidates& found) const {
    constexpr std::int32_t kDx = kRays[kRay][0], kDy = kRays[kRay][1];
    if constexpr (kDy < 0) {
      const Carried& carried = lanes.up[kRay - kFirstUpRay];
      const I valid = carried.steps <= row_.reach;
      Take(kRay, lanes, valid & (carried.colour < -1), valid & (carried.colour >= 0),
           carried.colour, found);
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

  // The same along the row: each lane's pixel is picked from the groups' loads it may lie in.
  template <std::int32_t kDx>
  std::pair<I, I> Along(Columns x, I stop) const {
    const I at = iota_ + stop * kDx;  // from the group's column
    const I valid = stop != 0, lane = at & (kGroupLanes - 1), load = at >> kLaneShift;
    I object = Broadcast(-1), backdrop = Broadcast(-1);
    const std::int32_t loads = (kGroupLanes - 1 + row_.reach) / kGroupLanes;
    for (std::int32_t v = kDx > 0 ? 0 : -loads; v <= (kDx > 0 ? loads : 0); ++v) {
      const I here = valid & (load == v);
      const Columns from = x + v * kGroupLanes;
      object = here ? V::Permute(LoadIn(object_row_, from), lane) : object;
      backdrop = here ? V::Permute(LoadIn(backdrop_row_, from), lane) : backdrop;
    }
    return {object, backdrop};
  }

  // The object and backdrop pixels where the rays that go down stop (kRays 1, 2 and 3: right,
  // straight and left), white where a lane's does not, all at once a row below at a time.
  void Below(Columns x, Lanes& lanes) const {
    const I right = lanes.steps[kFirstDownRay], down = lanes.steps[kFirstDownRay + 1],
            left = lanes.steps[kFirstDownRay + 2];
    I o_right = Broadcast(-1), o_down = o_right, o_left = o_right;
    I b_right = o_right, b_down = o_right, b_left = o_right;
    // While every lane's pixels are within the picture, loads need no checks.
    const std::int32_t inside =
        std::min({rows_below_, x.First(), row_.width - kGroupLanes - x.Last()});
    const std::uint32_t* object = object_row_;
    const std::uint32_t* backdrop = backdrop_row_;
    I s{};
    std::int32_t step = 1;
    for (; step <= inside; ++step) {
      s += 1;
      object += row_.width;
      backdrop += row_.width;
      const I here_right = right == s, here_down = down == s, here_left = left == s;
      o_right = here_right ? V::Load(object, x + step) : o_right;
      b_right = here_right ? V::Load(backdrop, x + step) : b_right;
      o_down = here_down ? V::Load(object, x) : o_down;
      b_down = here_down ? V::Load(backdrop, x) : b_down;
      o_left = here_left ? V::Load(object, x - step) : o_left;
      b_left = here_left ? V::Load(backdrop, x - step) : b_left;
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
    const I d = Distance(lanes.c, colour), far = Broadcast(kFar);
    found.nearest_backdrop = Min(found.nearest_backdrop, is_backdrop ? d : far);
    found.f_ok[ray] = is_object;
    found.f_distance[ray] = d;
    found.nearest_object = Min(found.nearest_object, is_object ? d : far);
    found.f_rb[ray] = colour.rb;
    found.f_g[ray] = colour.g;
    found.sum_rb += is_backdrop & colour.rb;
    found.sum_g += is_backdrop & colour.g;
    found.backdrops -= is_backdrop;
  }

  std::uint8_t* Steps(int ray) const {
    return row_.steps + static_cast<std::size_t>(ray) * row_.steps_stride;
  }

  // The stored pixels of the groups at x in a picture's row, white beyond the picture, as the
  // pixels there count.
  I Load(const std::uint32_t* picture, std::int32_t y, Columns x) const {
    return LoadIn(picture + static_cast<std::ptrdiff_t>(y) * row_.width, x);
  }
  I LoadIn(const std::uint32_t* row, Columns x) const {
    if (static_cast<std::uint32_t>(x.First()) < whole_loads_ &&
        static_cast<std::uint32_t>(x.Last()) < whole_loads_)
      return V::Load(row, x);
    I pixels = Broadcast(-1);
    for (int i = 0; i < kLanes; ++i) {
      const std::int32_t column = x.at[i / kGroupLanes] + i % kGroupLanes;
      if (column >= 0 && column < row_.width) pixels[i] = static_cast<std::int32_t>(row[column]);
    }
    return pixels;
  }

  const EdgeRow& row_;
  const std::uint32_t* object_row_;  // row y of each picture
  const std::uint32_t* backdrop_row_;
  // The columns x from which a group's pixels all lie within its row: 0 to whole_loads_ - 1.
  std::uint32_t whole_loads_;
  std::int32_t rows_below_;  // how many rows the rays that go down may take within the picture
  I iota_;                   // each lane's index in its group
  I lane_bit_;               // 1 << index
};

}  // namespace
}  // namespace zorven::cutout_kernels
