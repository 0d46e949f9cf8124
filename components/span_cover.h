#pragma once

// How many rectangles cover each stretch of x, for a sweep over the rows: rectangles come and go
// in O(log n), and the covered spans of a row are listed in O(log n) each, however many
// rectangles lie on top of one another.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace zorven {

class SpanCover {
 public:
  // The edges every span given later starts and ends on: sorted, distinct.
  explicit SpanCover(std::vector<std::int32_t> edges);

  void Add(std::int32_t left, std::int32_t right) { Change(left, right, +1); }
  void Remove(std::int32_t left, std::int32_t right) { Change(left, right, -1); }

  // How many of the stretches between neighbouring edges are covered: it changes whenever the
  // covered spans do, except when one change undoes another.
  std::uint32_t CoveredStretches() const { return nodes_.empty() ? 0 : nodes_[1].covered; }

  // The covered spans, left to right, with touching ones joined.
  void ForEachSpan(const std::function<void(std::int32_t, std::int32_t)>& take) const;

 private:
  // A node holds the stretches [first, last) of the edges: how many spans were given for all
  // of it, and how many of its stretches are covered by those or by its children's.
  struct Node {
    std::int32_t count = 0;
    std::uint32_t covered = 0;
  };

  void Change(std::int32_t left, std::int32_t right, std::int32_t by);
  void Change(std::size_t node, std::size_t first, std::size_t last, std::size_t from,
              std::size_t to, std::int32_t by);
  template <typename Take>
  void Visit(std::size_t node, std::size_t first, std::size_t last, Take& take) const;
  std::size_t StretchAt(std::int32_t edge) const;

  std::vector<std::int32_t> edges_;
  std::vector<Node> nodes_;  // a binary tree from index 1; the children of n are 2n and 2n + 1
};

}  // namespace zorven
