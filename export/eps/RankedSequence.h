#pragma once
// A sequence that takes a new element at any place and gives the element at
// any place quickly: a single vector moves every later element on each
// insertion, which made a picture of many items take time quadratic in them.
// Held as short blocks in order with a table of the place each block starts
// at: finding a place is a halving search of that small table and one step
// into a block, all in adjacent memory, where a balanced tree walked a chain
// of nodes spread over the heap for every place asked.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace eps {

template <typename T>
class RankedSequence {
 public:
  std::size_t size() const { return m_Size; }

  // The element at place `rank` (0 is the first), which must exist.
  T& at(std::size_t rank) {
    const std::size_t block = BlockHolding(rank);
    return m_Blocks[block][rank - m_Starts[block]];
  }

  // Puts `value` at place `rank` (at most size()); the elements from that
  // place on move one place later.
  void insert(std::size_t rank, T value) {
    if (m_Blocks.empty()) {
      m_Blocks.emplace_back();
      m_Starts.push_back(0);
    }
    // The end of the sequence belongs to the last block.
    const std::size_t block = rank == m_Size ? m_Blocks.size() - 1 : BlockHolding(rank);
    std::vector<T>& into = m_Blocks[block];
    into.insert(into.begin() + static_cast<std::ptrdiff_t>(rank - m_Starts[block]), std::move(value));
    for (std::size_t later = block + 1; later < m_Starts.size(); ++later) ++m_Starts[later];
    ++m_Size;
    if (into.size() >= kSplitLength) Split(block);
  }

  // Calls `visit` with each element in order.
  template <typename Visit>
  void ForEach(Visit&& visit) {
    for (std::vector<T>& block : m_Blocks)
      for (T& element : block) visit(element);
  }

 private:
  // A block is split in two when it reaches this length: short enough that
  // an insertion moves at most a few thousand bytes of one block, long enough
  // that the table of block starts stays a small share of the elements.
  static constexpr std::size_t kSplitLength = 256;

  std::size_t BlockHolding(std::size_t rank) {
    // A halving search asks for places ever closer together: its last
    // probes fall in the block of the probe before, found without a search.
    const std::size_t next = m_LastBlock + 1;
    if (m_LastBlock < m_Starts.size() && m_Starts[m_LastBlock] <= rank &&
        (next == m_Starts.size() || rank < m_Starts[next]))
      return m_LastBlock;
    const auto after = std::upper_bound(m_Starts.begin(), m_Starts.end(), rank);
    m_LastBlock = static_cast<std::size_t>(std::distance(m_Starts.begin(), after)) - 1;
    return m_LastBlock;
  }

  void Split(std::size_t block) {
    std::vector<T>& full = m_Blocks[block];
    const std::size_t kept = full.size() / 2;
    std::vector<T> second(std::make_move_iterator(full.begin() + static_cast<std::ptrdiff_t>(kept)),
                          std::make_move_iterator(full.end()));
    full.erase(full.begin() + static_cast<std::ptrdiff_t>(kept), full.end());
    const std::size_t secondStart = m_Starts[block] + kept;
    m_Blocks.insert(m_Blocks.begin() + static_cast<std::ptrdiff_t>(block) + 1, std::move(second));
    m_Starts.insert(m_Starts.begin() + static_cast<std::ptrdiff_t>(block) + 1, secondStart);
  }

  std::vector<std::vector<T>> m_Blocks;
  std::vector<std::size_t> m_Starts;  // the place of each block's first element
  std::size_t m_Size = 0;
  std::size_t m_LastBlock = 0;  // the block the last place asked for was in
};

}  // namespace eps
