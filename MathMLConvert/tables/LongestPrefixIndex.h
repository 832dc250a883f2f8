#pragma once
// Longest-name lookup over a table's names: the row whose name is the
// longest one the text begins with, the first such row among equal names.
// This is what comparing every row in table order gives (a later row wins
// only with a strictly longer name), found instead by looking up the text's
// prefix of each length some name has, longest first.

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vorne::convert_tables {

class LongestPrefixIndex {
 public:
  static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

  // names[i] is row i's name, null for a row that takes no part; the names
  // must outlive the index.
  explicit LongestPrefixIndex(const std::vector<const char*>& names);

  // The row of the longest name the text begins with, or kNotFound.
  std::size_t LongestAtStart(std::string_view text) const;

 private:
  std::unordered_map<std::string_view, std::size_t> m_firstRow;  // every name: its first row
  std::vector<std::size_t> m_lengths;                            // every name length, longest first
};

}  // namespace vorne::convert_tables
