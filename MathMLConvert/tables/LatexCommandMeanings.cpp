#include "MathMLConvert/tables/LatexCommandMeanings.h"

namespace vorne::latex {

LatexCommandMeanings::LatexCommandMeanings(const std::vector<const LatexNameIndex*>& indexes)
    : m_tableCount(indexes.size()) {
  // No plain command is empty: its entries are those of a command no index knows.
  for (const LatexNameIndex* index : indexes) m_absent.push_back(index->EntryOf({}));
  for (const LatexNameIndex* index : indexes) {
    index->ForEachCommand([&](std::string_view name) {
      if (m_names.Find(name) != NameRowMap::kNoRow) return;  // met in an earlier table
      m_names.Add(name, m_entries.size() / m_tableCount);
      for (const LatexNameIndex* table : indexes) m_entries.push_back(table->EntryOf(name));
    });
  }
}

}  // namespace vorne::latex
