#pragma once
// Symbol rows of the stretchy shapes, looked up by name, and the glyph
// measuring shared by the stretchy sizing rules.
#include <cstdint>

#include "foundation/HCharInfo.h"
#include "foundation/HString.h"
#include "model/EqTables.h"
#include "model/layout/LayoutMath.h"

class CEqn;

namespace vorne::layout {

// Row of the symbol table with that name, or -1.
long SymbolRowNamed(const char* name);

// Size group of an EQSIZE in the font table.
int FontGroupOfSize(std::int32_t size);

// Measures one glyph; a size that is not positive keeps the default size.
HCharInfo MeasureGlyph(const HString& font, std::int16_t face, float size, std::uint16_t code);

// The minus sign, whose glyph's middle is the math axis.
inline constexpr std::uint16_t kMinus = 0x2D;
// Font slot of the minus sign that places the math axis.
inline constexpr int kAxisFontSlot = 3;
// Last of the sized variants a stretchy shape's row holds.
inline constexpr int kLastVariant = 9;

// Ink extent of a measured glyph.
inline std::int32_t InkW(const HCharInfo& c) { return AbsDiff(c.m_GlyphBox.right, c.m_GlyphBox.left); }
inline std::int32_t InkH(const HCharInfo& c) { return AbsDiff(c.m_GlyphBox.bottom, c.m_GlyphBox.top); }

// Row of the symbol table with that name as a glyph row number, 0 when none.
inline std::uint16_t Row16(const char* name) {
  const long r = SymbolRowNamed(name);
  return r < 0 ? 0 : static_cast<std::uint16_t>(r);
}

}  // namespace vorne::layout
