/*
 * Keeps track of which stretches between neighbouring edges are covered by a changing set of
 * intervals. A segment tree in nodes_, with its root at 1 and the children of n at 2n and 2n + 1,
 * holds a count and a covered length per node. Change updates both along its path, and ForEachSpan
 * reads the lengths to list the covered spans from left to right.
 */
#include "components/span_cover.h"

#include <algorithm>
#include <bit>
#include <optional>

namespace zorven {

SpanCover::SpanCover(std::vector<std::int32_t> edges) : edges_(std::move(edges)) {
  if (edges_.size() < 2) return;
  // Room for the tree at any split: 4 edges make 3 stretches, rounded up to 4, so 8 nodes.
  nodes_.resize(2 * std::bit_ceil(edges_.size() - 1));
}

// The binary search relies on edges_ being sorted, and gives an edge's exact index only if it is
// in the list.
std::size_t SpanCover::StretchAt(std::int32_t edge) const {
  return static_cast<std::size_t>(std::lower_bound(edges_.begin(), edges_.end(), edge) -
                                  edges_.begin());
}

void SpanCover::Change(std::int32_t left, std::int32_t right, std::int32_t by) {
  Change(1, 0, edges_.size() - 1, StretchAt(left), StretchAt(right), by);
}

void SpanCover::Change(std::size_t node, std::size_t first, std::size_t last, std::size_t from,
                       std::size_t to, std::int32_t by) {
  if (to <= first || last <= from) return;
  Node& n = nodes_[node];
  if (from <= first && last <= to) {
    n.count += by;
  } else {
    const std::size_t middle = first + (last - first) / 2;
    Change(2 * node, first, middle, from, to, by);
    Change(2 * node + 1, middle, last, from, to, by);
  }
  // Counts are not pushed down to the children, so an interval must be removed with the same ends
  // it was added with to reach the same nodes. A positive count covers the whole node whatever its
  // children say.
  if (n.count > 0) {
    n.covered = static_cast<std::uint32_t>(last - first);
  } else if (last - first == 1) {
    n.covered = 0;
  } else {
    n.covered = nodes_[2 * node].covered + nodes_[2 * node + 1].covered;
  }
}

// Whole covered nodes are taken at once and empty ones skipped, so each span costs one path
// down the tree at either end.
template <typename Take>
void SpanCover::Visit(std::size_t node, std::size_t first, std::size_t last, Take& take) const {
  const std::uint32_t covered = nodes_[node].covered;
  if (covered == 0) return;
  if (covered == last - first) {
    take(edges_[first], edges_[last]);
    return;
  }
  const std::size_t middle = first + (last - first) / 2;
  Visit(2 * node, first, middle, take);
  Visit(2 * node + 1, middle, last, take);
}

void SpanCover::ForEachSpan(const std::function<void(std::int32_t, std::int32_t)>& take) const {
  if (nodes_.empty()) return;
  std::optional<std::pair<std::int32_t, std::int32_t>> open;
  // Visit may cut one span at node borders. Pieces 10 to 20 and 20 to 30 are joined here and
  // passed on as 10 to 30.
  auto join = [&](std::int32_t left, std::int32_t right) {
    if (open && open->second == left) {
      open->second = right;
      return;
    }
    if (open) take(open->first, open->second);
    open.emplace(left, right);
  };
  Visit(1, 0, edges_.size() - 1, join);
  if (open) take(open->first, open->second);
}

}  // namespace zorven
