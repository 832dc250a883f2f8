#pragma once
// A growable array of plain records, as the node store holds its nodes: a
// vector's few steps, and one more that places a record where the caller
// has seen room, so that the store's most frequent step makes a node without
// any call, and so without saving the registers a call would need.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace vorne::xml {

template <typename Record>
class XmlRecordArray {
  static_assert(std::is_trivially_copyable_v<Record>, "records are copied as plain bytes");
  static_assert(alignof(Record) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "the room comes from plain operator new");

 public:
  std::size_t size() const { return m_size; }
  std::size_t capacity() const { return m_capacity; }
  bool HasRoom() const { return m_size < m_capacity; }
  bool HasRoomFor(std::size_t count) const { return count <= m_capacity - m_size; }
  Record& operator[](std::size_t index) { return m_data.get()[index]; }
  const Record& operator[](std::size_t index) const { return m_data.get()[index]; }
  const Record* data() const { return m_data.get(); }

  // Only where HasRoom() is true.
  void PlaceInRoom(const Record& record) { m_data.get()[m_size++] = record; }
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
  // The new room is left as the allocator gives it: every record is written
  // whole before it is read, and filling the room with default records
  // first wrote a large document's array once more for nothing.
  [[gnu::noinline]] void Grow(std::size_t needed) {
    const std::size_t capacity = std::max(needed, m_capacity * 2);
    RecordsHeld data(static_cast<Record*>(::operator new(capacity * sizeof(Record))));
    if (m_size != 0) std::memcpy(data.get(), m_data.get(), m_size * sizeof(Record));
    m_data = std::move(data);
    m_capacity = capacity;
  }

  struct FreeRecords {
    void operator()(Record* records) const { ::operator delete(records); }
  };
  using RecordsHeld = std::unique_ptr<Record, FreeRecords>;

  RecordsHeld m_data;
  std::size_t m_size = 0;
  std::size_t m_capacity = 0;
};

}  // namespace vorne::xml
