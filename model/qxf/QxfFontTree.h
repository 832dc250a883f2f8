#pragma once
// The document fonts of one text: while writing, every font name the content
// meets gets the next number in order of first use; while reading, the
// "\FONT" lines of the setting block give each number its name.
#include "foundation/HString.h"

#include <cstdint>
#include <map>
#include <string>

namespace qxf {

enum SEARCH_METHOD { kSearchByNumber = 0, kSearchByName = 1 };

class QxfFontTree {
 public:
  // Empties the tree and orders it by number or by name.
  void rb_init(SEARCH_METHOD method);
  void set_search_by(int method);
  SEARCH_METHOD SearchBy() const { return m_Method; }

  // Writing: the number of a font name, given out on first use.
  std::int32_t NumberFor(const std::string& name);
  // Reading: records a number's name; false (nothing changed) when the
  // number is already known.
  bool Insert(std::int32_t number, const std::string& name);
  // Reading: the name of a number, or null.
  const std::string* NameOf(std::int32_t number) const;

  // Appends the "\FONT" lines in ascending name order; empty names are left out.
  void save_font(HString& out) const;
  bool Empty() const { return m_ByName.empty() && m_ByNumber.empty(); }

  // The next number to give out.
  std::int32_t __fontidx = 0;

 private:
  SEARCH_METHOD m_Method = kSearchByNumber;
  std::map<std::string, std::int32_t> m_ByName;
  std::map<std::int32_t, std::string> m_ByNumber;
};

}  // namespace qxf
