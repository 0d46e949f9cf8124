#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace zorven {

// A counter whose raise runs its bound operation at once: the way one window starts an operation
// that another window owns. The operation runs to its end, nested inside the raiser, before the
// raiser goes on; it may raise further counters. The value only counts raises and means nothing
// else. A counter with no operation bound only counts.
class TriggerCounter {
 public:
  TriggerCounter() = default;
  explicit TriggerCounter(std::function<void()> operation) : operation_(std::move(operation)) {}

  void Bind(std::function<void()> operation) { operation_ = std::move(operation); }

  void Raise() {
    ++value_;
    if (operation_) operation_();
  }

  std::int64_t Value() const { return value_; }

 private:
  std::int64_t value_ = 0;
  std::function<void()> operation_;
};

}  // namespace zorven
