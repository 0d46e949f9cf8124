// Copies of one picture on two threads: a worker reads its copy and drops it while the owner
// writes the picture, the way the preview's worker reads the pictures from before an extraction.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>

#include "engine/picture.h"

namespace zorven {
namespace {

std::uint64_t Sum(const Picture& p) {
  std::uint64_t sum = 0;
  for (std::int64_t i = 0; i < p.PixelCount(); ++i)
    sum += p.Bits()[i] * static_cast<std::uint64_t>(i + 1);
  return sum;
}

// Rounds in which the worker gets a copy, reads it and drops it, while the owner writes the
// original (which must stop sharing) and takes and drops copies of its own, so that buffers are
// released on both threads in either order. Pictures of a few megabytes, so that their blocks come
// from the pool of kept blocks where the build has one.
TEST(PictureThreadsTest, ACopyOnAWorkerKeepsItsPixelsWhileTheOwnerWrites) {
  constexpr int kRounds = 40;
  Picture owner(1100, 1000);
  owner.Fill(Rgb(1, 2, 3));
  std::atomic<bool> wrong{false};
  for (int round = 0; round < kRounds; ++round) {
    Picture handed = owner;  // the worker's copy, sharing the owner's pixels
    const std::uint64_t expected = Sum(owner);
    std::thread worker([&wrong, copy = std::move(handed), expected]() mutable {
      if (Sum(copy) != expected) wrong = true;
      copy = Picture();           // dropped while the owner may still be writing
      Picture again(1100, 1000);  // a block of the same size, from the pool when it keeps one
      again.Fill(Rgb(9, 9, 9));
    });
    owner.SetPixel(round, round, Rgb(200, round, 7));  // detaches from the worker's copy
    Picture snapshot = owner;
    snapshot.SetPixel(0, 1, Rgb(5, 5, 5));
    owner.Fill(Rgb(round, 2, 3));  // in place once the worker's share is gone
    worker.join();
    ASSERT_FALSE(wrong) << "round " << round;
    ASSERT_EQ(owner.Pixel(round, round), Rgb(round, 2, 3));
    ASSERT_EQ(snapshot.Pixel(round, round), Rgb(200, round, 7));
  }
}

}  // namespace
}  // namespace zorven
