// The preview's worker threads: what they hand over, for either kind of extraction.

#include "engine/preview/preview_work.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "engine/seed_fill_dry_run.h"
#include "preview_pictures.h"

namespace zorven {
namespace {

// Collects everything the work hands over until it is idle, waiting on its arrivals.
class Collector {
 public:
  std::function<void()> Arrived() {
    return [this] {
      const std::lock_guard lock(mutex_);
      ++arrivals_;
      arrived_.notify_all();
    };
  }

  PreviewWork::Done UntilIdle(PreviewWork& work) {
    PreviewWork::Done all;
    while (!work.Idle()) {
      {
        std::unique_lock lock(mutex_);
        arrived_.wait(lock, [&] { return arrivals_ > seen_; });
        seen_ = arrivals_;
      }
      PreviewWork::Done done = work.Collect();
      if (done.dry_run) all.dry_run = done.dry_run;
      if (done.map) all.map = done.map;
      if (done.order) all.order = done.order;
      all.out_of_memory |= done.out_of_memory;
    }
    return all;
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  int arrivals_ = 0;
  int seen_ = 0;
};

// Asked for depth after depth faster than it runs them, the work ends with the dry run of the
// last depth asked for; the map and its order arrive too.
TEST(PreviewWorkTest, TheLastDepthAskedForIsRunAndTheMapAndItsOrderArrive) {
  for (const test_support::PreviewCase& c : test_support::PreviewCases()) {
    Collector collector;
    PreviewWork work(ExtractionKind::SeedFill, c.picture, c.pick, collector.Arrived());
    for (std::int32_t depth = 10; depth <= 60; depth += 5)
      work.AskDryRun(depth);
    const PreviewWork::Done done = collector.UntilIdle(work);
    ASSERT_TRUE(done.dry_run.has_value()) << c.name;
    EXPECT_EQ(done.dry_run->depth, 60) << c.name;
    const std::optional<SeedFillDryRun> expected = DryRunSeedFill(c.picture, c.pick, 60);
    EXPECT_EQ(*done.dry_run->moved, expected->moved) << c.name;
    EXPECT_EQ(done.dry_run->dropped_seeds, expected->dropped_seeds) << c.name;
    ASSERT_TRUE(done.map && done.order) << c.name;
    EXPECT_EQ(done.map->JoinDepth(c.pick.X, c.pick.Y), 1) << c.name;
    EXPECT_FALSE(done.out_of_memory);
  }
}

// A picture whose dry run takes long enough that the next asks come while it is under way, and
// looks at the stop request many times on the way: a comb of one-pixel teeth joined at the
// bottom, every span of the fill one pixel.
Picture SlowPicture() {
  Picture picture(1000, 800);
  for (std::int32_t y = 0; y < picture.Height(); ++y) {
    for (std::int32_t x = 0; x < picture.Width(); ++x) {
      const bool tooth = x % 2 == 0 || y == picture.Height() - 1;
      picture.SetPixel(x, y, tooth ? Rgb(90, 140, 190) : Rgb(40, 40, 40));
    }
  }
  return picture;
}

// A depth asked for again while its cancelled run is still under way is run again: the work
// ends with the run of the last depth asked for, whatever came between.
TEST(PreviewWorkTest, ADepthAskedForAgainAfterItsRunWasCancelledIsRun) {
  const Picture picture = SlowPicture();
  const Point pick{10, 10};
  constexpr std::int32_t kA = 60, kB = 61;
  const std::vector<std::vector<std::int32_t>> sequences = {
      {kA, kB, kA}, {kA, kB, kA, kB}, {kA, kA, kB, kA}};
  for (const std::vector<std::int32_t>& asks : sequences) {
    Collector collector;
    PreviewWork work(ExtractionKind::SeedFill, picture, pick, collector.Arrived());
    work.AskDryRun(asks.front());
    // The rest come while the first run is under way.
    while (!work.Running(asks.front()))
      std::this_thread::yield();
    for (std::size_t i = 1; i < asks.size(); ++i)
      work.AskDryRun(asks[i]);
    const PreviewWork::Done done = collector.UntilIdle(work);
    ASSERT_TRUE(done.dry_run.has_value()) << asks.size() << " asks";
    EXPECT_EQ(done.dry_run->depth, asks.back()) << asks.size() << " asks";
    EXPECT_EQ(*done.dry_run->moved, DryRunSeedFill(picture, pick, asks.back())->moved);
  }
}

// A hand-over whose word of arrival fails for want of memory ends the work, not the program, and
// the failure waits to be collected with what was put.
TEST(PreviewWorkTest, AnArrivalThatRunsOutOfMemoryEndsTheWork) {
  const test_support::PreviewCase c = test_support::PreviewCases().front();
  for (const ExtractionKind kind : {ExtractionKind::SeedFill, ExtractionKind::WholeImage}) {
    PreviewWork work(kind, c.picture, c.pick, [] { throw std::bad_alloc(); });
    work.AskDryRun(40);
    while (!work.OutOfMemory())
      std::this_thread::yield();
    EXPECT_TRUE(work.Collect().out_of_memory);
  }
}

// The whole-image move needs no dry run: asking for one does nothing.
TEST(PreviewWorkTest, TheWholeImageKindRunsNoDryRun) {
  const test_support::PreviewCase c = test_support::PreviewCases().front();
  Collector collector;
  PreviewWork work(ExtractionKind::WholeImage, c.picture, c.pick, collector.Arrived());
  work.AskDryRun(30);
  const PreviewWork::Done done = collector.UntilIdle(work);
  EXPECT_FALSE(done.dry_run.has_value());
  ASSERT_TRUE(done.map && done.order);
  EXPECT_EQ(test_support::MaskOf(done.map->MovedAt(30), c.picture.Width(), c.picture.Height()),
            test_support::WholeImageMoves(c.picture, c.pick, 30));
}

}  // namespace
}  // namespace zorven
