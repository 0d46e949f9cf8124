#pragma once

// Work spread over the machine's two cores, the second worker on a thread of its own when the
// work is large enough to repay starting one: row-independent work as the rows in two stripes.

#include <cstdint>
#include <exception>
#include <thread>

namespace zorven {

// Calls work(0) and work(1), the second on a thread of its own when `second_thread`, and returns
// when both are done; an exception of either is thrown here.
template <class Work>
void OnTwoWorkers(bool second_thread, Work&& work) {
  if (!second_thread) {
    work(0);
    work(1);
    return;
  }
  std::exception_ptr failed;
  std::thread second([&] {
    try {
      work(1);
    } catch (...) {
      failed = std::current_exception();
    }
  });
  try {
    work(0);
  } catch (...) {
    second.join();
    throw;
  }
  second.join();
  if (failed) std::rethrow_exception(failed);
}

// Calls work(0, 0, middle) and work(1, middle, height), middle = height / 2, as OnTwoWorkers
// does.
template <class Work>
void OverTwoStripes(std::int32_t height, bool second_thread, Work&& work) {
  const std::int32_t middle = height / 2;
  OnTwoWorkers(second_thread, [&](int stripe) {
    work(stripe, stripe == 0 ? 0 : middle, stripe == 0 ? middle : height);
  });
}

}  // namespace zorven
