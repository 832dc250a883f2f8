#pragma once
// How a node's font reaches a "text" element: its family name (document
// bytes turned into UTF-8), the full-name families split into family and
// face, the key of the used-font list, and the character a byte code is
// written as.
#include "foundation/HString.h"

#include <cstdint>
#include <string>

class CEq;
class CEqn;

namespace svg {

// Face bits of a text glyph.
inline constexpr unsigned kFaceBoldBit = 0x1;
inline constexpr unsigned kFaceItalicBit = 0x2;

struct TextFont {
  std::string family;  // UTF-8
  unsigned face = 0;
};

// The node's font name as UTF-8.
std::string FontNameOf(CEqn& eqn, CEq* node);
// The name of a font-table slot as UTF-8; empty for a slot outside the table.
std::string FontSlotName(CEqn& eqn, int slot);
// A full OpenType name ("Family Bold") as family and face.
TextFont ResolveFamily(const std::string& name, unsigned face);
// The used-font key: family, "-bold", "-italic".
std::string FontKey(const TextFont& font);
// The Unicode value a viewer must be given to show the glyph of a byte code
// in the family: the program's fonts carry their glyphs under the byte
// values themselves, other fonts are Mac OS Roman.
std::uint32_t CharacterOfCode(const std::string& family, std::uint16_t code);

}  // namespace svg
