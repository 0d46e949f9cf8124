// The alpha and colour estimate of the band pixels in stripes of rows on two workers, each
// estimating its rows as soon as the band is found far enough past them, while the pictures' rows
// there are still in the cache: each row's rays followed on a window of the band's rows a byte a
// pixel, and its pixels estimated a vector at a time by the kernel the CPU runs best. The band
// is where the picture's border is, so a worker whose rows are done takes half of the other's.

#include "edge_estimate.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "edge_band.h"
#include "edge_kernels.h"
#include "edge_rules.h"
#include "engine/two_stripes.h"
#include "held_byte_rows.h"
#include "row_share.h"

namespace zorven {
namespace {

// How far the rays go: across a straight border the band is 2 * edge_width pixels wide, as many
// steps as a ray from its one side takes to the first known pixel past the other side; the one
// more is a margin for borders that are not straight, where the band widens.
std::int32_t Reach(std::int32_t edge_width) {
  return 2 * edge_width + 1;
}

// Steps that no ray reaches, even a row further on each of the picture's rows.
constexpr std::int32_t kBeyondReach = 1 << 30;

// Fewer rows are not worth a stripe of their own: its band is found from some 2 reach rows
// before it on, about what 16 of its rows take.
constexpr std::int32_t kLeastRowsTaken = 64;

// The rows of a worker's stripe, each estimated once the band's rows reach far enough past it,
// after `reach` rows before it that only carry the up rays' candidates on, until the other
// worker has taken the rest.
class StripeEstimate final : public BandRowSink {
 public:
  StripeEstimate(const Picture& object, const Picture& backdrop, std::int32_t edge_width,
                 RowShare::Stripe stripe, RowShare& share, int worker,
                 cutout_kernels::EstimateRowFn kernel, RowAhead& ahead)
      : kernel_(kernel),
        share_(share),
        worker_(worker),
        words_((static_cast<std::size_t>(object.Width()) + 63) / 64),
        reach_(Reach(edge_width)),
        next_(std::max(0, stripe.begin - reach_)),
        end_(stripe.end),
        held_(words_, reach_) {
    row_.object = object.Bits();
    row_.backdrop = backdrop.Bits();
    row_.width = object.Width();
    row_.height = object.Height();
    row_.reach = reach_;
    row_.words = words_;
    row_.ahead = &ahead;
    // Stale steps past the band pixels only ever reach lanes that are not written.
    row_.steps_stride = words_ * 64 + 32;
    steps_.resize(kRays.size() * row_.steps_stride);
    row_.steps = steps_.data();
    row_.up_stride = words_ * 64 + 2 * cutout_kernels::kUpPad;
    up_.resize(2 * 2 * cutout_kernels::kUpRays * row_.up_stride, kBeyondReach);
    part_.first_row = stripe.begin;
    part_.row_starts.reserve(static_cast<std::size_t>(stripe.end - stripe.begin) + 1);
  }

  bool Take(std::int32_t y, const std::uint64_t* held, ColumnSpan span) override {
    held_.Put(y, held, span);
    if (y - reach_ == next_ && next_ < end_) Estimate();
    return next_ < end_;
  }

  // The rows whose rays reach past the picture's last row, once the band is found.
  SoftEdge::Part Finish() {
    while (next_ < end_)
      Estimate();
    return std::move(part_);
  }

 private:
  // Row next_, unless the other worker has taken it: then the stripe ends there.
  void Estimate() {
    const std::int32_t y = next_;
    if (y >= part_.first_row && !share_.Begin(worker_, y)) {
      end_ = y;
      return;
    }
    ++next_;
    row_.held_bytes = held_.Around(y);
    row_.y = y;
    row_.held = held_.Bits(y);
    row_.span = held_.Span(y);
    row_.estimate = y >= part_.first_row;
    row_.up_before = up_.data() + Half(y - 1) + cutout_kernels::kUpPad;
    row_.up_now = up_.data() + Half(y) + cutout_kernels::kUpPad;
    if (!row_.estimate) {
      if (row_.span.begin < row_.span.end) kernel_(row_, nullptr);
      return;
    }
    // The kernel writes whole vectors of pixels straight after the rows before, past the row's
    // own: room for them all, cut back to the row's.
    const std::size_t at = part_.pixels.size();
    if (row_.span.begin < row_.span.end) {
      part_.pixels.resize(at + static_cast<std::size_t>(row_.span.end - row_.span.begin) + 32);
      part_.pixels.resize(at + kernel_(row_, part_.pixels.data() + at));
    }
    part_.row_starts.push_back(static_cast<std::uint32_t>(part_.pixels.size()));
  }
  // Where row y's up candidates go: the halves of the room take turns.
  std::size_t Half(std::int32_t y) const {
    return static_cast<std::size_t>(y & 1) * 2 * cutout_kernels::kUpRays * row_.up_stride;
  }

  cutout_kernels::EstimateRowFn kernel_;
  RowShare& share_;
  int worker_;
  std::size_t words_;
  std::int32_t reach_;
  std::int32_t next_;  // the next row to estimate
  std::int32_t end_;
  HeldByteRows held_;
  std::vector<std::uint8_t> steps_;
  std::vector<std::int32_t> up_;
  cutout_kernels::EdgeRow row_;
  SoftEdge::Part part_;
};

}  // namespace

cutout_kernels::EstimateRowFn BestEstimateRow() {
  static const cutout_kernels::EstimateRowFn best =
      cutout_kernels::HasAvx512()      ? cutout_kernels::EstimateRowAvx512
      : __builtin_cpu_supports("avx2") ? cutout_kernels::EstimateRowAvx2
                                       : cutout_kernels::EstimateRowSse2;
  return best;
}

SoftEdge EstimateSoftEdge(const Picture& object, const Picture& backdrop, std::int32_t edge_width,
                          cutout_kernels::EstimateRowFn kernel) {
  RequireSameSize(object, backdrop);
  const std::int32_t reach = Reach(edge_width), height = object.Height();
  const bool two_workers = object.PixelCount() >= kPixelsWorthAThread;
  RowShare share(height, two_workers, kLeastRowsTaken);
  std::vector<SoftEdge::Part> parts[2];
  OnTwoWorkers(two_workers, [&](int worker) {
    for (RowShare::Stripe stripe = share.First(worker); !stripe.IsEmpty();
         stripe = share.Take(worker)) {
      RowAhead ahead;
      StripeEstimate estimate(object, backdrop, edge_width, stripe, share, worker, kernel, ahead);
      FindBandRows(object, backdrop, edge_width, std::max(0, stripe.begin - reach),
                   std::min(height, stripe.end + reach), estimate, ahead);
      parts[worker].push_back(estimate.Finish());
    }
  });
  SoftEdge edge;
  for (std::vector<SoftEdge::Part>& own : parts)
    std::move(own.begin(), own.end(), std::back_inserter(edge.parts));
  std::sort(
      edge.parts.begin(), edge.parts.end(),
      [](const SoftEdge::Part& a, const SoftEdge::Part& b) { return a.first_row < b.first_row; });
  return edge;
}

}  // namespace zorven
