#include "MathMLConvert/tables/LongestPrefixIndex.h"

#include <algorithm>
#include <functional>

namespace vorne::convert_tables {

LongestPrefixIndex::LongestPrefixIndex(const std::vector<const char*>& names) {
  for (std::size_t row = 0; row < names.size(); ++row) {
    if (names[row] == nullptr) continue;
    const std::string_view name(names[row]);
    // emplace keeps the first row of a name that several rows share.
    if (m_firstRow.emplace(name, row).second) m_lengths.push_back(name.size());
  }
  std::sort(m_lengths.begin(), m_lengths.end(), std::greater<>());
  m_lengths.erase(std::unique(m_lengths.begin(), m_lengths.end()), m_lengths.end());
}

std::size_t LongestPrefixIndex::LongestAtStart(std::string_view text) const {
  for (const std::size_t length : m_lengths) {
    if (length > text.size()) continue;
    const auto found = m_firstRow.find(text.substr(0, length));
    if (found != m_firstRow.end()) return found->second;
  }
  return kNotFound;
}

}  // namespace vorne::convert_tables
