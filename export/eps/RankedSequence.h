#pragma once
// A sequence that takes a new element at any place, and gives the element at
// any place, in logarithmic time: a vector moves every later element on each
// insertion, which made a picture of many items take time quadratic in them.
// Held as a tree balanced at random (a treap whose nodes know the size of
// their subtrees); the random draws are fixed, so every run builds the same
// tree and takes the same time.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace eps {

template <typename T>
class RankedSequence {
 public:
  std::size_t size() const { return m_Nodes.size(); }

  // The element at place `rank` (0 is the first), which must exist.
  T& at(std::size_t rank) {
    std::int32_t node = m_Root;
    for (;;) {
      const std::size_t before = SizeOf(m_Nodes[node].left);
      if (rank == before) return m_Nodes[node].value;
      if (rank < before) {
        node = m_Nodes[node].left;
      } else {
        rank -= before + 1;
        node = m_Nodes[node].right;
      }
    }
  }

  // Puts `value` at place `rank` (at most size()); the elements from that
  // place on move one place later.
  void insert(std::size_t rank, T value) {
    const std::int32_t added = static_cast<std::int32_t>(m_Nodes.size());
    m_Nodes.push_back(Node{std::move(value), NextPriority(), 1, kNone, kNone});
    auto [before, after] = Split(m_Root, rank);
    m_Root = Merge(Merge(before, added), after);
  }

  // The elements in order, moved out; the sequence is empty afterwards.
  std::vector<T> TakeAll() {
    std::vector<T> all;
    all.reserve(m_Nodes.size());
    // In order without recursion: the tree's depth is only likely to be small.
    std::vector<std::int32_t> path;
    std::int32_t node = m_Root;
    while (node != kNone || !path.empty()) {
      while (node != kNone) {
        path.push_back(node);
        node = m_Nodes[node].left;
      }
      node = path.back();
      path.pop_back();
      all.push_back(std::move(m_Nodes[node].value));
      node = m_Nodes[node].right;
    }
    m_Nodes.clear();
    m_Root = kNone;
    return all;
  }

 private:
  static constexpr std::int32_t kNone = -1;

  struct Node {
    T value;
    std::uint32_t priority;
    std::size_t size;  // of the subtree this node heads
    std::int32_t left;
    std::int32_t right;
  };

  std::size_t SizeOf(std::int32_t node) const { return node == kNone ? 0 : m_Nodes[node].size; }
  void Resize(std::int32_t node) { m_Nodes[node].size = 1 + SizeOf(m_Nodes[node].left) + SizeOf(m_Nodes[node].right); }

  // A fixed pseudo-random series (xorshift): only its spread matters.
  std::uint32_t NextPriority() {
    m_Seed ^= m_Seed << 13;
    m_Seed ^= m_Seed >> 17;
    m_Seed ^= m_Seed << 5;
    return m_Seed;
  }

  // The first `rank` elements of the subtree and the rest, as two trees.
  std::pair<std::int32_t, std::int32_t> Split(std::int32_t node, std::size_t rank) {
    if (node == kNone) return {kNone, kNone};
    const std::size_t before = SizeOf(m_Nodes[node].left);
    if (rank <= before) {
      auto [first, rest] = Split(m_Nodes[node].left, rank);
      m_Nodes[node].left = rest;
      Resize(node);
      return {first, node};
    }
    auto [first, rest] = Split(m_Nodes[node].right, rank - before - 1);
    m_Nodes[node].right = first;
    Resize(node);
    return {node, rest};
  }

  // One tree of `first`'s elements followed by `rest`'s.
  std::int32_t Merge(std::int32_t first, std::int32_t rest) {
    if (first == kNone) return rest;
    if (rest == kNone) return first;
    if (m_Nodes[first].priority > m_Nodes[rest].priority) {
      m_Nodes[first].right = Merge(m_Nodes[first].right, rest);
      Resize(first);
      return first;
    }
    m_Nodes[rest].left = Merge(first, m_Nodes[rest].left);
    Resize(rest);
    return rest;
  }

  std::vector<Node> m_Nodes;
  std::int32_t m_Root = kNone;
  // Any non-zero start serves the series.
  std::uint32_t m_Seed = 2463534242u;
};

}  // namespace eps
