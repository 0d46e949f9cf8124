#pragma once

// For the live preview: the work it waits for, on threads of its own.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "engine/picture.h"
#include "engine/pixel_mask.h"
#include "engine/point.h"
#include "join_depth_map.h"
#include "join_order.h"

namespace zorven {

// What the live preview of one extraction waits for, worked out on two threads so that the
// thread that shows it never waits: the join-depth map with the order of its pixels, and for the
// seed fill the dry run of the fill at the depth asked for last (asking for another depth cancels
// the run under way). What is done waits here until collected; `arrived` is called, on the worker's
// thread, each time something was put here; should it throw std::bad_alloc, that thread's work
// ends and OutOfMemory() says so. Destroying this stops the work and waits for both
// threads, so that all the memory they held is free by then.
class PreviewWork {
 public:
  struct DryRun {
    std::int32_t depth;
    std::shared_ptr<const PixelMask> moved;
    std::int64_t dropped_seeds;
  };
  // What is done since the last collection.
  struct Done {
    std::optional<DryRun> dry_run;  // the latest
    std::shared_ptr<const JoinDepthMap> map;
    std::shared_ptr<const JoinOrder> order;
    bool out_of_memory = false;  // some work could not be done
  };

  // `from`: the picture the pixels come from, as it was before the extraction.
  PreviewWork(ExtractionKind kind, Picture from, Point pick, std::function<void()> arrived);
  ~PreviewWork();
  PreviewWork(const PreviewWork&) = delete;
  PreviewWork& operator=(const PreviewWork&) = delete;

  // The seed fill's dry run at `depth`, unless it is the one under way. What the run needs to be
  // cancelled is allocated here, so that no allocation is left on the worker's thread outside
  // what catches its failure: std::bad_alloc comes to the caller.
  void AskDryRun(std::int32_t depth);
  // Whether the dry run at `depth` is under way and not cancelled.
  bool Running(std::int32_t depth);
  Done Collect();
  // Whether some work could not be done, or not handed over, for want of memory, and that is not
  // yet collected: what waits to be collected then says so too.
  bool OutOfMemory();
  // Whether all work is done and collected: the map and its order, and any dry run asked for.
  bool Idle();

 private:
  void BuildMap(const std::stop_token& stop);
  void DryRuns(const std::stop_token& stop);
  // Puts something done here and says so through `arrived`; false when that failed for want of
  // memory, which ends the calling thread's work.
  bool Put(const std::function<void(Done&)>& put);

  const ExtractionKind kind_;
  const Picture from_;
  const Point pick_;
  const std::function<void()> arrived_;

  std::mutex mutex_;
  std::condition_variable_any asked_;
  std::optional<std::int32_t> asked_depth_;    // asked and not yet started
  std::stop_source asked_stop_;                // what will cancel the run asked for
  std::optional<std::int32_t> running_depth_;  // the dry run under way
  std::stop_source running_stop_;
  bool map_finished_ = false;
  Done done_;

  // Last, so that they stop and are joined before anything they use goes.
  std::jthread map_thread_;
  std::jthread dry_run_thread_;
};

}  // namespace zorven
