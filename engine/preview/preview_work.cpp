// The preview's two worker threads: the map with its order, and the dry runs of the fill.

#include "preview_work.h"

#include <new>
#include <utility>

#include "engine/seed_fill_dry_run.h"

namespace zorven {

PreviewWork::PreviewWork(ExtractionKind kind, Picture from, Point pick,
                         std::function<void()> arrived)
    : kind_(kind), from_(std::move(from)), pick_(pick), arrived_(std::move(arrived)) {
  map_thread_ = std::jthread([this](std::stop_token stop) { BuildMap(stop); });
  if (kind_ == ExtractionKind::SeedFill)
    dry_run_thread_ = std::jthread([this](std::stop_token stop) { DryRuns(stop); });
}

PreviewWork::~PreviewWork() {
  // Both stop at once; the threads are joined as they go.
  dry_run_thread_.request_stop();
  map_thread_.request_stop();
}

void PreviewWork::AskDryRun(std::int32_t depth) {
  if (kind_ != ExtractionKind::SeedFill) return;
  // A cancelled source stays cancelled: each run has one of its own.
  std::stop_source cancel;
  const std::lock_guard lock(mutex_);
  // A run at the depth that was cancelled meanwhile gives no answer: it is asked for again.
  if (running_depth_ == depth && !running_stop_.stop_requested()) {
    asked_depth_.reset();
    return;
  }
  if (running_depth_) running_stop_.request_stop();
  asked_depth_ = depth;
  asked_stop_ = std::move(cancel);
  asked_.notify_one();
}

bool PreviewWork::Running(std::int32_t depth) {
  const std::lock_guard lock(mutex_);
  return running_depth_ == depth && !running_stop_.stop_requested();
}

PreviewWork::Done PreviewWork::Collect() {
  const std::lock_guard lock(mutex_);
  return std::exchange(done_, Done{});
}

bool PreviewWork::Idle() {
  const std::lock_guard lock(mutex_);
  return map_finished_ && !asked_depth_ && !running_depth_ && !done_.dry_run && !done_.map &&
         !done_.order;
}

bool PreviewWork::OutOfMemory() {
  const std::lock_guard lock(mutex_);
  return done_.out_of_memory;
}

bool PreviewWork::Put(const std::function<void(Done&)>& put) {
  {
    const std::lock_guard lock(mutex_);
    put(done_);
  }
  try {
    arrived_();
    return true;
  } catch (const std::bad_alloc&) {
    // Not even the word that something arrived could be passed on: what was put waits with the
    // failure for whoever looks next, and the work of this thread ends.
    const std::lock_guard lock(mutex_);
    done_.out_of_memory = true;
    return false;
  }
}

void PreviewWork::BuildMap(const std::stop_token& stop) {
  try {
    std::optional<JoinDepthMap> built = JoinDepthMap::Build(kind_, from_, pick_, stop);
    if (!built) return;
    auto map = std::make_shared<const JoinDepthMap>(std::move(*built));
    if (!Put([&](Done& done) { done.map = map; })) return;
    std::optional<JoinOrder> order = JoinOrder::Of(*map, stop);
    if (!order) return;
    auto shared_order = std::make_shared<const JoinOrder>(std::move(*order));
    Put([&](Done& done) {
      done.order = std::move(shared_order);
      map_finished_ = true;
    });
  } catch (const std::bad_alloc&) {
    Put([&](Done& done) {
      done.out_of_memory = true;
      map_finished_ = true;
    });
  }
}

void PreviewWork::DryRuns(const std::stop_token& stop) {
  std::unique_lock lock(mutex_);
  while (asked_.wait(lock, stop, [&] { return asked_depth_.has_value(); }) &&
         !stop.stop_requested()) {
    const std::int32_t depth = *std::exchange(asked_depth_, std::nullopt);
    running_depth_ = depth;
    running_stop_ = std::move(asked_stop_);
    const std::stop_token cancelled = running_stop_.get_token();
    // The end of all work cancels the run too.
    const std::stop_callback ending(stop, [run = running_stop_]() mutable { run.request_stop(); });
    lock.unlock();
    std::optional<DryRun> result;
    bool out_of_memory = false;
    try {
      if (std::optional<SeedFillDryRun> run = DryRunSeedFill(from_, pick_, depth, cancelled)) {
        result = DryRun{depth, std::make_shared<const PixelMask>(std::move(run->moved)),
                        run->dropped_seeds};
      }
    } catch (const std::bad_alloc&) {
      out_of_memory = true;
    }
    if (!result && !out_of_memory) {
      // Cancelled: another depth is asked for, or all work ends.
      lock.lock();
      running_depth_.reset();
      continue;
    }
    // The run ends in the same step as its answer is put, so that whoever collects that answer
    // finds the work idle.
    const bool handed_over = Put([&](Done& done) {
      running_depth_.reset();
      if (result) {
        done.dry_run = std::move(result);
      } else {
        done.out_of_memory = true;
      }
    });
    if (!handed_over) return;
    lock.lock();
  }
}

}  // namespace zorven
