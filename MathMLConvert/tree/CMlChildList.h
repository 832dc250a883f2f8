#pragma once
// The child list of a template node: its first few children stand inside the
// node, only a longer list takes memory of its own. Most templates hold a
// few slots (a fraction, a script pair, a root with its index), and a heap
// list for each of them cost an allocation and a release per template.
// The list does not own the nodes; the template deletes them.
#include <cstddef>
#include <cstdint>
#include <new>

class CMlBase;

class CMlChildList {
 public:
  using value_type = CMlBase*;
  using const_iterator = CMlBase* const*;
  using size_type = std::size_t;

  CMlChildList() noexcept = default;
  CMlChildList(const CMlChildList&) = delete;
  CMlChildList& operator=(const CMlChildList&) = delete;
  ~CMlChildList() {
    if (!IsInline()) ::operator delete(m_data);
  }

  std::size_t size() const { return m_size; }
  std::size_t capacity() const { return m_capacity; }
  bool empty() const { return m_size == 0; }
  CMlBase* operator[](std::size_t i) const { return m_data[i]; }
  CMlBase* front() const { return m_data[0]; }
  CMlBase* back() const { return m_data[m_size - 1]; }
  const_iterator begin() const { return m_data; }
  const_iterator end() const { return m_data + m_size; }

  // The caller makes room first (Grow) when the list is full.
  void AppendWithinRoom(CMlBase* child) { m_data[m_size++] = child; }
  // Doubles the room; throws std::bad_alloc and leaves the list as it was
  // when no memory is to be had.
  void Grow() {
    const std::uint32_t capacity = 2 * m_capacity;
    auto** data = static_cast<CMlBase**>(::operator new(capacity * sizeof(CMlBase*)));
    for (std::uint32_t i = 0; i < m_size; ++i) data[i] = m_data[i];
    if (!IsInline()) ::operator delete(m_data);
    m_data = data;
    m_capacity = capacity;
  }
  void pop_back() { --m_size; }
  void clear() { m_size = 0; }

 private:
  // The children a list holds inside the node: the slots of the common
  // constructs, and the short rows.
  static constexpr std::uint32_t kInlineChildren = 8;

  bool IsInline() const { return m_data == m_inline; }

  CMlBase** m_data = m_inline;
  std::uint32_t m_size = 0;
  std::uint32_t m_capacity = kInlineChildren;
  CMlBase* m_inline[kInlineChildren];
};
