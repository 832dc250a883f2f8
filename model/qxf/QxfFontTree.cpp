/*
 * Keeps the fonts of one text in two separate maps: names to numbers for writing, numbers to names
 * for reading. NumberFor fills the first, which save_font prints; Insert fills the second, which
 * NameOf searches.
 */
#include "model/qxf/QxfFontTree.h"

#include "model/qxf/QxfText.h"

namespace qxf {

void QxfFontTree::rb_init(SEARCH_METHOD method) {
  m_ByName.clear();
  m_ByNumber.clear();
  m_Method = method;
  __fontidx = 0;
}

void QxfFontTree::set_search_by(int method) {
  // Once either map holds a font, the search method stays fixed until rb_init.
  if (!Empty()) return;
  if (method == kSearchByNumber || method == kSearchByName) m_Method = static_cast<SEARCH_METHOD>(method);
}

std::int32_t QxfFontTree::NumberFor(const std::string& name) {
  auto found = m_ByName.find(name);
  if (found != m_ByName.end()) return found->second;
  std::int32_t number = __fontidx++;
  m_ByName.emplace(name, number);
  return number;
}

bool QxfFontTree::Insert(std::int32_t number, const std::string& name) {
  return m_ByNumber.emplace(number, name).second;
}

const std::string* QxfFontTree::NameOf(std::int32_t number) const {
  auto found = m_ByNumber.find(number);
  // The pointer leads into the map, so rb_init invalidates it.
  return found == m_ByNumber.end() ? nullptr : &found->second;
}

void QxfFontTree::save_font(HString& out) const {
  // std::map orders names by their bytes, as the string comparison does.
  for (const auto& [name, number] : m_ByName) {
    if (name.empty()) continue;
    out.cat("\\FONT(%d,", number);
    CatEscaped(out, name);
    out.cat(")\r");
  }
}

}  // namespace qxf
