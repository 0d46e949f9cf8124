#include "reduced_copies.h"

#include <algorithm>
#include <utility>

#include "reduced_copies_kernels.h"

namespace zorven {
namespace {

// Per channel of stored pixels (the 0xFF top byte stays): the rounded average of four or two.
std::uint32_t Average4(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t sum = ((a >> shift) & 0xFF) + ((b >> shift) & 0xFF) +
                              ((c >> shift) & 0xFF) + ((d >> shift) & 0xFF) + 2;
    out |= (sum >> 2) << shift;
  }
  return out;
}

std::uint32_t Average2(std::uint32_t a, std::uint32_t b) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t sum = ((a >> shift) & 0xFF) + ((b >> shift) & 0xFF) + 1;
    out |= (sum >> 1) << shift;
  }
  return out;
}

// Per channel of stored pixels: the rounded average of `count` pixels, each weighed by the
// picture pixels it stands for.
std::uint32_t Weighed(const std::uint32_t* pixels, const std::uint32_t* weights, int count) {
  std::uint32_t total = 0;
  for (int i = 0; i < count; ++i)
    total += weights[i];
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    std::uint32_t sum = total / 2;
    for (int i = 0; i < count; ++i)
      sum += ((pixels[i] >> shift) & 0xFF) * weights[i];
    out |= (sum / total) << shift;
  }
  return out;
}

// How many picture pixels a side the inputs of a row of a half-size copy stand for: all alike but
// at the picture's right and bottom edges, where the last column and row of a copy stand for
// what is left of the picture.
struct InputWeights {
  std::uint32_t full;
  std::uint32_t last_column;  // of the inputs of the row, `full` unless it ends at the edge
  std::uint32_t lower;        // of the lower row
};

// One row of a half-size copy from `count` pixels of two rows of the copy above; `lower` is
// null at an odd bottom edge, and an odd count ends with a block one column wide.
void HalveRows(const std::uint32_t* upper, const std::uint32_t* lower, std::int32_t count,
               const InputWeights& w, std::uint32_t* out) {
  const std::int32_t pairs = count / 2;
  // Blocks whose inputs stand for as many pixels each: all but those at an edge.
  const std::int32_t alike = count % 2 == 0 && w.last_column != w.full ? pairs - 1 : pairs;
  std::int32_t i = 0;
  if (lower == nullptr) {
    for (; i < alike; ++i)
      out[i] = Average2(upper[2 * i], upper[2 * i + 1]);
  } else if (w.lower == w.full) {
    for (i = kernels::AverageBlocksSse2(upper, lower, alike, out); i < alike; ++i)
      out[i] = Average4(upper[2 * i], upper[2 * i + 1], lower[2 * i], lower[2 * i + 1]);
  }
  for (; i < (count + 1) / 2; ++i) {
    std::uint32_t pixels[4], weights[4];
    int n = 0;
    for (std::int32_t x = 2 * i; x < std::min(2 * i + 2, count); ++x) {
      const std::uint32_t across = x == count - 1 ? w.last_column : w.full;
      pixels[n] = upper[x];
      weights[n++] = across * w.full;
      if (lower != nullptr) {
        pixels[n] = lower[x];
        weights[n++] = across * w.lower;
      }
    }
    out[i] = Weighed(pixels, weights, n);
  }
}

bool Touch(const PixelRect& a, const PixelRect& b) {
  return a.left <= b.left + b.width && b.left <= a.left + a.width && a.top <= b.top + b.height &&
         b.top <= a.top + a.height;
}

// Words of a row of change marks of a copy `width` pixels wide.
std::size_t ChangedWords(std::int32_t width) {
  return (static_cast<std::size_t>(width) + 63) / 64;
}

// The pixels of copy `level` that hold something of the source block.
PixelRect LevelBlock(const PixelRect& area, int level) {
  const std::int32_t round_up = (1 << level) - 1;
  const std::int32_t left = area.left >> level, top = area.top >> level;
  return {left, top, ((area.left + area.width + round_up) >> level) - left,
          ((area.top + area.height + round_up) >> level) - top};
}

}  // namespace

void ReducedCopies::Invalidate(const PixelRect& area) {
  shown_.Invalidate(area);
  if (levels_.empty() || all_stale_ || area.IsEmpty()) return;
  PixelRect merged = area;
  // Blocks that touch become one, so that no pixel is reduced twice for one change.
  for (auto it = stale_.begin(); it != stale_.end();) {
    if (Touch(*it, merged)) {
      merged = merged | *it;
      stale_.erase(it);
      it = stale_.begin();
    } else {
      ++it;
    }
  }
  stale_.push_back(merged);
  MergeBeyond(stale_, kMaxStaleBlocks);
}

void ReducedCopies::InvalidateAll() {
  shown_.Clear();
  if (levels_.empty()) return;
  all_stale_ = true;
  stale_.clear();
}

void ReducedCopies::SourceChanged(std::int32_t width, std::int32_t height) {
  if (width == source_width_ && height == source_height_) {
    InvalidateAll();
    return;
  }
  Release();
  source_width_ = width;
  source_height_ = height;
}

std::size_t ReducedCopies::Bytes() const {
  std::size_t bytes = shown_.Bytes() + scratch_.capacity() * sizeof(std::uint32_t);
  for (const Level& level : levels_)
    bytes += static_cast<std::size_t>(level.width) * static_cast<std::size_t>(level.height) *
             sizeof(std::uint32_t);
  for (const std::vector<std::uint64_t>& marks : changed_)
    bytes += marks.capacity() * sizeof(std::uint64_t);
  return bytes;
}

void ReducedCopies::Release() {
  shown_.Clear();
  levels_.clear();
  stale_.clear();
  all_stale_ = false;
  changed_.clear();
  scratch_ = std::vector<std::uint32_t>();  // "= {}" would keep its capacity
}

void ReducedCopies::PixelsChanged(std::span<const std::uint32_t> pixels,
                                  const PixelSource& source) {
  BringUpToDate(source);
  if (pixels.empty()) return;
  if (shown_.KeepsLevel(0)) {
    // Screen pixels read from the source itself: told by runs along the rows.
    for (std::size_t i = 0; i < pixels.size();) {
      std::size_t end = i + 1;
      while (end < pixels.size() && pixels[end] == pixels[end - 1] + 1 &&
             (pixels[end] & 0xFFFF) != 0)
        ++end;
      shown_.Invalidate(
          {static_cast<std::int32_t>(pixels[i] & 0xFFFF),
           static_cast<std::int32_t>(pixels[i] >> 16), static_cast<std::int32_t>(end - i), 1},
          0);
      i = end;
    }
  }
  const auto deepest = static_cast<int>(levels_.size());
  if (deepest == 0) return;
  if (changed_.size() != levels_.size()) {
    changed_.resize(levels_.size());
    for (std::size_t k = 0; k < levels_.size(); ++k) {
      changed_[k].assign(
          ChangedWords(levels_[k].width) * static_cast<std::size_t>(levels_[k].height), 0);
    }
  }
  const std::size_t words = ChangedWords(levels_[0].width);
  for (const std::uint32_t p : pixels) {
    const std::uint32_t x = (p & 0xFFFF) >> 1, y = p >> 17;
    changed_[0][y * words + (x >> 6)] |= std::uint64_t{1} << (x & 63);
  }
  for (int k = 1; k <= deepest; ++k)
    ReduceMarked(k, deepest, source);
}

void ReducedCopies::ReduceMarked(int level, int deepest, const PixelSource& source) {
  const Level& copy = levels_[static_cast<std::size_t>(level - 1)];
  std::vector<std::uint64_t>& marks = changed_[static_cast<std::size_t>(level - 1)];
  const std::size_t words = ChangedWords(copy.width);
  const bool tiles = shown_.KeepsLevel(level);
  for (std::int32_t y = 0; y < copy.height; ++y) {
    std::uint64_t* row = marks.data() + static_cast<std::size_t>(y) * words;
    for (std::size_t w = 0; w < words; ++w) {
      std::uint64_t bits = std::exchange(row[w], 0);
      while (bits != 0) {
        // A run of marked pixels within the word.
        const int first = __builtin_ctzll(bits);
        const std::uint64_t from_first = bits >> first;
        const int run = from_first == ~std::uint64_t{0} ? 64 : __builtin_ctzll(~from_first);
        bits = run == 64 ? 0 : bits & ~(((std::uint64_t{1} << run) - 1) << first);
        const auto left = static_cast<std::int32_t>(64 * w) + first;
        Reduce(level, source, {left, y, run, 1});
        if (tiles) shown_.Invalidate({left << level, y << level, run << level, 1 << level}, level);
        if (level < deepest) {
          // The pixels of the next copy that these make.
          const auto next = static_cast<std::size_t>(level);
          std::uint64_t* below = changed_[next].data() + static_cast<std::size_t>(y >> 1) *
                                                             ChangedWords(levels_[next].width);
          for (std::int32_t x = left >> 1; x <= (left + run - 1) >> 1; ++x)
            below[x >> 6] |= std::uint64_t{1} << (x & 63);
        }
      }
    }
  }
}

const ReducedCopies::Level& ReducedCopies::Get(int level, const PixelSource& source) {
  BringUpToDate(source);
  while (static_cast<int>(levels_.size()) < level) {
    const std::int32_t above_width = levels_.empty() ? source_width_ : levels_.back().width;
    const std::int32_t above_height = levels_.empty() ? source_height_ : levels_.back().height;
    Level next;
    next.width = (above_width + 1) / 2;
    next.height = (above_height + 1) / 2;
    next.pixels = std::make_unique_for_overwrite<std::uint32_t[]>(
        static_cast<std::size_t>(next.width) * static_cast<std::size_t>(next.height));
    levels_.push_back(std::move(next));
    Reduce(static_cast<int>(levels_.size()), source,
           {0, 0, levels_.back().width, levels_.back().height});
  }
  return levels_[static_cast<std::size_t>(level - 1)];
}

void ReducedCopies::BringUpToDate(const PixelSource& source) {
  if (source.Width() != source_width_ || source.Height() != source_height_) {
    Release();
    source_width_ = source.Width();
    source_height_ = source.Height();
    return;
  }
  const auto levels = static_cast<int>(levels_.size());
  if (all_stale_) {
    for (int k = 1; k <= levels; ++k)
      Reduce(k, source, {0, 0, levels_[k - 1].width, levels_[k - 1].height});
  } else {
    const PixelRect bounds{0, 0, source_width_, source_height_};
    for (const PixelRect& area : stale_) {
      // Clipped to the source; a copy is brought up to date from the one above it.
      const std::int32_t left = std::max(area.left, 0), top = std::max(area.top, 0);
      const std::int32_t right = std::min(area.left + area.width, bounds.width);
      const std::int32_t bottom = std::min(area.top + area.height, bounds.height);
      if (left >= right || top >= bottom) continue;
      for (int k = 1; k <= levels; ++k)
        Reduce(k, source, LevelBlock({left, top, right - left, bottom - top}, k));
    }
  }
  stale_.clear();
  all_stale_ = false;
}

void ReducedCopies::Reduce(int level, const PixelSource& source, const PixelRect& block) {
  Level& out = levels_[static_cast<std::size_t>(level - 1)];
  const Level* above = level > 1 ? &levels_[static_cast<std::size_t>(level - 2)] : nullptr;
  const std::int32_t above_width = above ? above->width : source_width_;
  const std::int32_t above_height = above ? above->height : source_height_;
  const std::int32_t in_left = 2 * block.left;
  const std::int32_t in_count = std::min(2 * block.width, above_width - in_left);
  if (in_count <= 0) return;
  // An input pixel stands for `full` picture pixels a side, the last column and row of the copy
  // above for what is left.
  const auto full = std::uint32_t{1} << (level - 1);
  const auto last_column = static_cast<std::uint32_t>(
      source_width_ - (above_width - 1) * static_cast<std::int32_t>(full));
  const auto last_row = static_cast<std::uint32_t>(
      source_height_ - (above_height - 1) * static_cast<std::int32_t>(full));
  InputWeights weights{full, in_left + in_count == above_width ? last_column : full, full};
  std::vector<std::uint32_t>& scratch = scratch_;
  if (!above && scratch.size() < 2 * static_cast<std::size_t>(in_count))
    scratch.resize(2 * static_cast<std::size_t>(in_count));
  const auto row_above = [&](std::int32_t y, std::uint32_t* scratch_row) {
    return above ? above->Row(y) + in_left : source.Row(y, in_left, in_count, scratch_row);
  };
  for (std::int32_t y = block.top; y < block.top + block.height; ++y) {
    const std::uint32_t* upper = row_above(2 * y, scratch.data());
    const std::uint32_t* lower = 2 * y + 1 < above_height
                                     ? row_above(2 * y + 1, scratch.data() + (above ? 0 : in_count))
                                     : nullptr;
    weights.lower = 2 * y + 1 == above_height - 1 ? last_row : full;
    HalveRows(upper, lower, in_count, weights, out.MutableRow(y) + block.left);
  }
}

}  // namespace zorven
