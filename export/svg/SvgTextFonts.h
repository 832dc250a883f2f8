#pragma once
// The font a node's glyphs are drawn in: its name as UTF-8 (document bytes
// turned over from Mac OS Roman) and the face bits of a glyph.
#include "foundation/HString.h"

#include <string>

class CEq;
class CEqn;

namespace svg {

// Face bits of a glyph.
inline constexpr unsigned kFaceBoldBit = 0x1;
inline constexpr unsigned kFaceItalicBit = 0x2;

// The node's font name as UTF-8.
std::string FontNameOf(CEqn& eqn, CEq* node);
// The name of a font-table slot as UTF-8; empty for a slot outside the table.
std::string FontSlotName(CEqn& eqn, int slot);

}  // namespace svg
