#pragma once
// A growable array of plain records, as the node store holds its nodes: a
// vector's few steps, and one more that places a record where the caller
// has seen room, so that the store's most frequent step makes a node without
// any call, and so without saving the registers a call would need.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace vorne::xml {

template <typename Record>
class XmlRecordArray {
  static_assert(std::is_trivially_copyable_v<Record>, "records are copied as plain bytes");

 public:
  std::size_t size() const { return m_size; }
  std::size_t capacity() const { return m_capacity; }
  bool HasRoom() const { return m_size < m_capacity; }
  bool HasRoomFor(std::size_t count) const { return count <= m_capacity - m_size; }
  Record& operator[](std::size_t index) { return m_data[index]; }
  const Record& operator[](std::size_t index) const { return m_data[index]; }
  const Record* data() const { return m_data.get(); }

  // Only where HasRoom() is true.
  void PlaceInRoom(const Record& record) { m_data[m_size++] = record; }
  void push_back(const Record& record) {
    if (!HasRoom()) Grow(m_size + 1);
    PlaceInRoom(record);
  }
  void reserve(std::size_t count) {
    if (count > m_capacity) Grow(count);
  }
  // Empty again, keeping the room.
  void clear() { m_size = 0; }
  void swap(XmlRecordArray& other) noexcept {
    m_data.swap(other.m_data);
    std::swap(m_size, other.m_size);
    std::swap(m_capacity, other.m_capacity);
  }

 private:
  [[gnu::noinline]] void Grow(std::size_t needed) {
    const std::size_t capacity = std::max(needed, m_capacity * 2);
    auto data = std::make_unique<Record[]>(capacity);
    std::copy(m_data.get(), m_data.get() + m_size, data.get());
    m_data = std::move(data);
    m_capacity = capacity;
  }

  std::unique_ptr<Record[]> m_data;
  std::size_t m_size = 0;
  std::size_t m_capacity = 0;
};

}  // namespace vorne::xml
