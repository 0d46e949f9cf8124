#pragma once

// Row-independent work of a cut-out spread over the machine's two cores: the rows in two stripes,
// the second on a thread of its own when the picture is large enough to repay starting one.

#include <cstdint>
#include <exception>
#include <thread>

namespace zorven {

// Calls work(0, begin, middle) and work(1, middle, end) for the rows [0, height) and returns when
// both are done; an exception of either is thrown here.
template <class Work>
void OverTwoStripes(std::int32_t height, std::int64_t pixels, Work&& work) {
  constexpr std::int64_t kWorthAThread = std::int64_t{1} << 20;
  const std::int32_t middle = height / 2;
  if (pixels < kWorthAThread) {
    work(0, 0, middle);
    work(1, middle, height);
    return;
  }
  std::exception_ptr failed;
  std::thread second([&] {
    try {
      work(1, middle, height);
    } catch (...) {
      failed = std::current_exception();
    }
  });
  try {
    work(0, 0, middle);
  } catch (...) {
    second.join();
    throw;
  }
  second.join();
  if (failed) std::rethrow_exception(failed);
}

}  // namespace zorven
