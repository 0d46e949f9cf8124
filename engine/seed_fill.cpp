#include "seed_fill.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "row_matcher.h"

namespace zorven {
namespace {

Picture& FromOf(Direction d, Picture& source, Picture& result) {
  return d == Direction::SourceToResult ? source : result;
}
Picture& ToOf(Direction d, Picture& source, Picture& result) {
  return d == Direction::SourceToResult ? result : source;
}

}  // namespace

// The fill's output: each run's pixels move from `from` to `to`. Short runs move when the passes
// are done, row by row (and so also when a run stops early): until then no pass reads the pixels,
// only the match map, and the pictures are written in long stretches rather than one cache line of
// each per pass. Long runs move at once, while their row is still in the caches.
class SeedFill::PixelMover {
 public:
  PixelMover(Picture& from, Picture& to)
      : width_(from.Width()),
        height_(from.Height()),
        from_(from.MutableBits()),
        to_(to.MutableBits()) {}

  void Take(MatchMap& map, std::int32_t y, std::int32_t left, std::int32_t right) {
    if (right - left < kLongRun) {
      map.MarkToMove(y, left, right);
    } else {
      MoveNow(static_cast<std::size_t>(y) * width_, left, right);
    }
  }

  void MoveMarked(const MatchMap& map) {
    for (std::int32_t y = 0; y < height_; ++y) {
      if (map.ToMoveFirst(y) > map.ToMoveLast(y)) continue;
      const std::int32_t first_word = map.ToMoveFirst(y) >> 6;
      const std::int32_t first = first_word * 64;
      const std::int32_t end = std::min((map.ToMoveLast(y) / 64 + 1) * 64, width_);
      const std::size_t offset = static_cast<std::size_t>(y) * width_ + first;
      MoveMarkedPixels(map.ToMove(y) + first_word, from_ + offset, to_ + offset, end - first);
    }
  }

 private:
  static constexpr std::int32_t kLongRun = 64;

  void MoveNow(std::size_t row_offset, std::int32_t left, std::int32_t right) {
    std::uint32_t* from = from_ + row_offset;
    std::memcpy(to_ + row_offset + left, from + left,
                static_cast<std::size_t>(right - left + 1) * sizeof(std::uint32_t));
    std::fill(from + left, from + right + 1, Picture::kStoredEmpty);
  }

  std::int32_t width_;
  std::int32_t height_;
  std::uint32_t* from_;
  std::uint32_t* to_;
};

void SeedFill::RunSeedFill(Picture& from, Picture& to, Point pick, std::int32_t depth) {
  RequireSameSize(from, to);
  DepthValue = depth;  // and every pass would write the same again
  Store.Reset(from.PixelCount());
  Store.TakenX = pick.X;
  Store.TakenY = pick.Y;
  if (!from.Contains(pick.X, pick.Y)) return;
  RefColor = from.Pixel(pick.X, pick.Y);
  Store.PutSeed(pick.X, pick.Y);
  Passes passes = StartPasses(from, to, depth);
  passes.RunUntilEmpty([] { return false; });
  FinishPasses(passes);
}

void SeedFill::RunSeedFillFrom(Picture& from, Picture& to, std::span<const Point> seeds,
                               ColorValue ref, std::int32_t depth) {
  RequireSameSize(from, to);
  DepthValue = depth;
  Store.Reset(from.PixelCount());
  RefColor = ref;
  bool any = false;
  for (const Point seed : seeds) {
    if (!from.Contains(seed.X, seed.Y)) continue;
    Store.PutSeed(seed.X, seed.Y);
    any = true;
  }
  if (!any) return;
  Passes passes = StartPasses(from, to, depth);
  passes.RunUntilEmpty([] { return false; });
  FinishPasses(passes);
}

void SeedFill::RunSeedFill(Direction direction, Picture& source, Picture& result, Point pick,
                           std::int32_t depth) {
  RunSeedFill(FromOf(direction, source, result), ToOf(direction, source, result), pick, depth);
}

void SeedFill::FillFromSeed(Picture& from, Picture& to, std::int32_t x0, std::int32_t y0,
                            std::int32_t depth) {
  RequireSameSize(from, to);
  DepthValue = depth;
  Passes passes = StartPasses(from, to, depth);
  passes.Run(x0, y0);
  FinishPasses(passes);
}

SeedFill::Passes SeedFill::StartPasses(Picture& from, Picture& to, std::int32_t depth) {
  // The mover's pointers first: they detach shared pictures, and the map reads the detached pixels.
  PixelMover mover(from, to);
  return Passes(Store, from.Bits(), from.Width(), from.Height(), RowMatcher(RefColor, depth - 1),
                std::move(match_storage_), mover);
}

// The map's buffers go back to the fill for its next run.
void SeedFill::FinishPasses(Passes& passes) {
  passes.Out().MoveMarked(passes.Map());
  match_storage_ = std::move(passes.Map()).ReleaseStorage();
}

}  // namespace zorven
