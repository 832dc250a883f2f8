#pragma once
// A sequence that takes a new element at any place and gives the element at
// any place quickly: a single vector moves every later element on each
// insertion, which made a picture of many items take time quadratic in them.
// Held as blocks of a fixed length, every block but the last full, so that
// place `rank` is in block rank / length: a halving search over the sequence
// reads its elements without first searching for them as a balanced tree
// did. Each block is a ring, so an insertion moves the elements after it
// within its own block and then passes one element on from each later block
// to the next, taken off one end and put on the other.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace eps {

template <typename T>
class RankedSequence {
 public:
  std::size_t size() const { return m_Size; }

  // The element at place `rank` (0 is the first), which must exist.
  T& at(std::size_t rank) { return m_Blocks[rank / kBlockLength].at(rank % kBlockLength); }

  // Puts `value` at place `rank` (at most size()); the elements from that
  // place on move one place later.
  void insert(std::size_t rank, T value) {
    if (m_Size == m_Blocks.size() * kBlockLength) m_Blocks.emplace_back();
    std::size_t block = rank / kBlockLength;
    T carried = m_Blocks[block].InsertAt(rank % kBlockLength, std::move(value));
    // Only a full block had an element to pass on; the last block is not.
    while (m_Blocks[block].count > kBlockLength) {
      m_Blocks[block].count = kBlockLength;
      ++block;
      carried = m_Blocks[block].PushFront(std::move(carried));
    }
    ++m_Size;
  }

  // Calls `visit` with each element in order.
  template <typename Visit>
  void ForEach(Visit&& visit) {
    for (Block& block : m_Blocks)
      for (std::size_t i = 0; i < block.count; ++i) visit(block.at(i));
  }

 private:
  // A power of two, so that places divide into block and offset by shifts.
  // Short enough that an insertion moves at most a few thousand bytes within
  // a block, long enough that passing one element through each later block
  // stays a small part of the elements.
  static constexpr std::size_t kBlockLength = 256;

  struct Block {
    std::unique_ptr<T[]> slots = std::make_unique<T[]>(kBlockLength);
    std::size_t first = 0;  // the slot of the block's first element
    std::size_t count = 0;  // kBlockLength + 1 while an element waits to pass on

    T& at(std::size_t offset) { return slots[(first + offset) % kBlockLength]; }

    // Puts `value` at `offset`. A full block hands back its last element
    // (and counts it until the caller takes it on); otherwise the return is
    // a moved-from value.
    T InsertAt(std::size_t offset, T value) {
      T last = count == kBlockLength ? std::move(at(kBlockLength - 1)) : T{};
      const std::size_t kept = count == kBlockLength ? kBlockLength - 1 : count;
      for (std::size_t i = kept; i > offset; --i) at(i) = std::move(at(i - 1));
      at(offset) = std::move(value);
      ++count;
      return last;
    }

    // Puts `value` first; as InsertAt, a full block hands back its last.
    T PushFront(T value) {
      T last = count == kBlockLength ? std::move(at(kBlockLength - 1)) : T{};
      first = (first + kBlockLength - 1) % kBlockLength;
      slots[first] = std::move(value);
      ++count;
      return last;
    }
  };

  std::vector<Block> m_Blocks;
  std::size_t m_Size = 0;
};

}  // namespace eps
