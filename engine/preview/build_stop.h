#pragma once

// How the join-depth map's build looks at the stop request.

#include <cstdint>
#include <limits>
#include <stop_token>
#include <utility>

namespace zorven {

// What the loops of the map build look at between slices of their work, each a fraction of a
// millisecond: the stop request. The looks are counted, and a stop can be set to come at a given
// look, so that a test ends a build at any point of it without a clock.
class BuildStop {
 public:
  // The request of `token`; with none, never.
  explicit BuildStop(std::stop_token token = {}) : token_(std::move(token)) {}
  // Requested at look `look` (the first is 1) and after.
  static BuildStop AtLook(std::uint64_t look) {
    BuildStop stop;
    stop.stop_at_ = look;
    return stop;
  }

  bool Requested() {
    ++looks_;
    return looks_ >= stop_at_ || token_.stop_requested();
  }
  std::uint64_t Looks() const { return looks_; }

 private:
  std::stop_token token_;
  std::uint64_t looks_ = 0;
  std::uint64_t stop_at_ = std::numeric_limits<std::uint64_t>::max();
};

}  // namespace zorven
