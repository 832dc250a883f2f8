#include "MathMLConvert/xml/XmlTextArena.h"

#include <algorithm>
#include <stdexcept>

namespace vorne::xml {

namespace {

// The first block: the names and texts of an ordinary equation's document.
constexpr std::size_t kFirstBlockBytes = 1024;
// A place is counted in 32 bits.
constexpr std::size_t kMaxBytes = UINT32_MAX;

}  // namespace

void XmlTextArena::Grow(std::size_t needed) {
  if (needed > kMaxBytes - m_size) throw std::length_error("XmlTextArena: more text than a store holds");
  const std::size_t capacity = std::min(kMaxBytes, std::max({m_capacity * 2, m_size + needed, kFirstBlockBytes}));
  // Set to zero, so that what a writer reads past a text's end holds no
  // byte that was never written.
  auto data = std::make_unique<char[]>(capacity + kXmlTextReadSlack);
  if (m_size != 0) std::memcpy(data.get(), m_data.get(), m_size);
  m_data = std::move(data);
  m_capacity = capacity;
}

}  // namespace vorne::xml
