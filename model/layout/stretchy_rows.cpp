/*
 * Finds a symbol's row by name, turns a size into a font group offset and measures one glyph in a
 * given font, face and size.
 */
#include "model/layout/StretchyRows.h"

#include <cstring>
#include <string>
#include <unordered_map>

#include "model/CEqn.h"

namespace vorne::layout {

long SymbolRowNamed(const char* name) {
  // The symbol table is constant after start-up; its index by name is built once.
  static const std::unordered_map<std::string, long> index = [] {
    std::unordered_map<std::string, long> m;
    for (long r = 0; r < kSymbolCount; ++r) {
      const EQ_SYMBOL* s = CEqn::eq_get_symbol(r);
      // emplace keeps the first entry, so of rows sharing a name the lowest is found.
      if (s != nullptr && s->m_Name != nullptr) m.emplace(s->m_Name, r);
    }
    return m;
  }();
  auto it = index.find(name);
  // An unknown name gives -1, which matches no row.
  return it == index.end() ? -1 : it->second;
}

int FontGroupOfSize(std::int32_t size) {
  if (size == 1) return kFontGroupSize;
  if (size == 2 || size == 10) return 2 * kFontGroupSize;
  return 0;
}

HCharInfo MeasureGlyph(const HString& font, std::int16_t face, float size, std::uint16_t code) {
  HCharInfo ci;
  ci.m_FontName = font;
  ci.m_Face = face;
  // Without a positive size, the record keeps the point size it was constructed with.
  if (size > 0) ci.m_PointSize = size;
  ci.m_CharCode = code;
  ci.get_char_info();
  return ci;
}

}  // namespace vorne::layout
