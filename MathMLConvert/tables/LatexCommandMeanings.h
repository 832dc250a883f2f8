#pragma once
// Every meaning a plain command ("\" and letters) has in a set of name
// tables, found by one look-up of its name: the tokenizer asks the symbol
// table and each command table about every command it meets, and one hashed
// probe then answers for all of them instead of one probe per table.

#include <cstddef>
#include <string_view>
#include <vector>

#include "MathMLConvert/tables/LatexNameIndex.h"
#include "MathMLConvert/tables/NameRowMap.h"

namespace vorne::latex {

class LatexCommandMeanings {
 public:
  // The indexes must outlive the meanings; their order is the order of the
  // entries Entries gives.
  explicit LatexCommandMeanings(const std::vector<const LatexNameIndex*>& indexes);

  // For each index, in the order given, the entry of the plain command of
  // the key there (the entry of an unknown command for a name the index
  // does not know); only for a key that holds a command. Read while the
  // meanings live.
  const LatexNameIndex::CommandEntry* Entries(const LatexCommandKey& key) const {
    const std::size_t number = m_names.Find(key.name, key.hash);
    return number == NameRowMap::kNoRow ? m_absent.data() : m_entries.data() + number * m_tableCount;
  }

 private:
  std::size_t m_tableCount;
  NameRowMap m_names;                                   // command name: the number of its entries in m_entries
  std::vector<LatexNameIndex::CommandEntry> m_entries;  // m_tableCount entries for every name
  std::vector<LatexNameIndex::CommandEntry> m_absent;   // the entries of a command no index knows
};

}  // namespace vorne::latex
