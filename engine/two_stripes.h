#pragma once

// Row-independent work spread over the machine's two cores: the rows in two stripes, the second
// on a thread of its own when the work is large enough to repay starting one.

#include <cstdint>
#include <exception>
#include <thread>

namespace zorven {

// Calls work(0, 0, middle) and work(1, middle, height), middle = height / 2, the second on a
// thread of its own when `second_thread`, and returns when both are done; an exception of either
// is thrown here.
template <class Work>
void OverTwoStripes(std::int32_t height, bool second_thread, Work&& work) {
  const std::int32_t middle = height / 2;
  if (!second_thread) {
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
