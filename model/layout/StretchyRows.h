#pragma once
// Symbol rows of the stretchy shapes, looked up by name, and the glyph
// measuring shared by the stretchy sizing rules.
#include <cstdint>

#include "foundation/HCharInfo.h"
#include "foundation/HString.h"
#include "model/EqTables.h"

class CEqn;

namespace vorne::layout {

// Row of the symbol table with that name, or -1.
long SymbolRowNamed(const char* name);

// Size group of an EQSIZE in the font table.
int FontGroupOfSize(std::int32_t size);

// Measures one glyph; a size that is not positive keeps the default size.
HCharInfo MeasureGlyph(const HString& font, std::int16_t face, float size, std::uint16_t code);

}  // namespace vorne::layout
