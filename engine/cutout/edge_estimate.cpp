// The alpha and colour estimate of the band pixels in two stripes of rows, each estimating its
// rows as soon as the band is found far enough past them, while the pictures' rows there are
// still in the cache: each row's rays followed on a window of the band's rows a byte a pixel,
// and its pixels estimated a vector at a time by the kernel the CPU runs best.

#include "edge_estimate.h"

#include <algorithm>

#include "edge_band.h"
#include "edge_kernels.h"
#include "edge_rules.h"
#include "engine/two_stripes.h"
#include "held_byte_rows.h"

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

// The rows [begin, end) of a stripe, each estimated once the band's rows reach far enough past
// it, after `reach` rows before it that only carry the up rays' candidates on.
class StripeEstimate final : public BandRowSink {
 public:
  StripeEstimate(const Picture& object, const Picture& backdrop, std::int32_t edge_width,
                 std::int32_t begin, std::int32_t end, cutout_kernels::EstimateRowFn kernel)
      : kernel_(kernel),
        words_((static_cast<std::size_t>(object.Width()) + 63) / 64),
        reach_(Reach(edge_width)),
        next_(std::max(0, begin - reach_)),
        end_(end),
        held_(words_, reach_),
        pixels_(static_cast<std::size_t>(object.Width()) + 32) {
    row_.object = object.Bits();
    row_.backdrop = backdrop.Bits();
    row_.width = object.Width();
    row_.height = object.Height();
    row_.reach = reach_;
    row_.words = words_;
    // Stale steps past the band pixels only ever reach lanes that are not written.
    row_.steps_stride = words_ * 64 + 32;
    steps_.resize(kRays.size() * row_.steps_stride);
    row_.steps = steps_.data();
    row_.up_stride = words_ * 64 + 2 * cutout_kernels::kUpPad;
    up_.resize(2 * 2 * cutout_kernels::kUpRays * row_.up_stride, kBeyondReach);
    part_.first_row = begin;
    part_.row_starts.reserve(static_cast<std::size_t>(end - begin) + 1);
  }

  void Take(std::int32_t y, const std::uint64_t* held, ColumnSpan span) override {
    held_.Put(y, held, span);
    if (y - reach_ == next_ && next_ < end_) Estimate();
  }

  // The rows whose rays reach past the picture's last row, once the band is found.
  SoftEdge::Part Finish() {
    while (next_ < end_)
      Estimate();
    return std::move(part_);
  }

 private:
  void Estimate() {
    const std::int32_t y = next_++;
    row_.held_bytes = held_.Around(y);
    row_.y = y;
    row_.held = held_.Bits(y);
    row_.span = held_.Span(y);
    row_.estimate = y >= part_.first_row;
    row_.up_before = up_.data() + Half(y - 1) + cutout_kernels::kUpPad;
    row_.up_now = up_.data() + Half(y) + cutout_kernels::kUpPad;
    // The kernel writes whole vectors of pixels: the row's own go on from here.
    const std::size_t count = row_.span.begin < row_.span.end ? kernel_(row_, pixels_.data()) : 0;
    if (!row_.estimate) return;
    part_.pixels.insert(part_.pixels.end(), pixels_.begin(),
                        pixels_.begin() + static_cast<std::ptrdiff_t>(count));
    part_.row_starts.push_back(static_cast<std::uint32_t>(part_.pixels.size()));
  }
  // Where row y's up candidates go: the halves of the room take turns.
  std::size_t Half(std::int32_t y) const {
    return static_cast<std::size_t>(y & 1) * 2 * cutout_kernels::kUpRays * row_.up_stride;
  }

  cutout_kernels::EstimateRowFn kernel_;
  std::size_t words_;
  std::int32_t reach_;
  std::int32_t next_;  // the next row to estimate
  std::int32_t end_;
  HeldByteRows held_;
  std::vector<EdgePixel> pixels_;
  std::vector<std::uint8_t> steps_;
  std::vector<std::int32_t> up_;
  cutout_kernels::EdgeRow row_;
  SoftEdge::Part part_;
};

}  // namespace

cutout_kernels::EstimateRowFn BestEstimateRow() {
  static const cutout_kernels::EstimateRowFn best = __builtin_cpu_supports("avx2")
                                                        ? cutout_kernels::EstimateRowAvx2
                                                        : cutout_kernels::EstimateRowSse2;
  return best;
}

SoftEdge EstimateSoftEdge(const Picture& object, const Picture& backdrop, std::int32_t edge_width,
                          cutout_kernels::EstimateRowFn kernel) {
  RequireSameSize(object, backdrop);
  SoftEdge edge;
  edge.parts.resize(2);
  const std::int32_t reach = Reach(edge_width), height = object.Height();
  OverTwoStripes(height, object.PixelCount() >= kPixelsWorthAThread,
                 [&](int stripe, std::int32_t begin, std::int32_t end) {
                   StripeEstimate estimate(object, backdrop, edge_width, begin, end, kernel);
                   if (begin < end)
                     FindBandRows(object, backdrop, edge_width, std::max(0, begin - reach),
                                  std::min(height, end + reach), estimate);
                   edge.parts[static_cast<std::size_t>(stripe)] = estimate.Finish();
                 });
  return edge;
}

}  // namespace zorven
