#pragma once
// The characters of a node store: every name and text one after another in
// one block that grows by doubling. Adding a text copies its bytes and
// nothing else, and a text never moves within the block, so its place and
// length name it for as long as the block is not cleared.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

#include "MathMLConvert/xml/XmlSmallCopy.h"

namespace vorne::xml {

// Bytes that may be read past the end of any text of a block: a writer
// copies a short text as one whole piece of this size, without telling its
// length apart first.
inline constexpr std::size_t kXmlTextReadSlack = 16;

class XmlTextArena {
 public:
  // The place the text starts at. Throws std::length_error past the 32 bits
  // a place is counted in.
  std::uint32_t Add(std::string_view text) {
    if (!HasRoom(text.size())) Grow(text.size());
    return AddInRoom(text);
  }
  // Whether `size` more bytes fit without growing the block.
  bool HasRoom(std::size_t size) const { return size <= m_capacity - m_size; }
  // Add, only where HasRoom(text.size()) is true.
  std::uint32_t AddInRoom(std::string_view text) {
    const auto at = static_cast<std::uint32_t>(m_size);
    CopySmall(m_data.get() + m_size, text);
    m_size += text.size();
    return at;
  }
  std::string_view Text(std::uint32_t at, std::uint32_t size) const {
    return std::string_view(m_data.get() + at, size);
  }
  std::size_t Capacity() const { return m_capacity; }
  // The block's first character; the places texts are added at count from it.
  const char* Data() const { return m_data.get(); }
  // Empty again, keeping the block.
  void Clear() { m_size = 0; }
  void Swap(XmlTextArena& other) noexcept {
    m_data.swap(other.m_data);
    std::swap(m_size, other.m_size);
    std::swap(m_capacity, other.m_capacity);
  }

 private:
  void Grow(std::size_t needed);

  std::unique_ptr<char[]> m_data;
  std::size_t m_size = 0;
  std::size_t m_capacity = 0;
};

}  // namespace vorne::xml
