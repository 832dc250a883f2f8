#pragma once
// Marks that stand over or under a base as accents: combining diacritics and
// the frown and smile that MathType draws over a character. Writers mark such
// a script as an accent, so that readers draw it close to the base and at its
// size, and name the mark in words where a target has no form for it.
#include <cstdint>
#include <string>

namespace vorne::convert_tables {

// Whether the character is an accent mark when it stands alone over or under
// a base.
bool IsAccentMark(std::uint32_t code);

// The mark as a message names it: its name in words and its code point
// ("dot below U+0323"), or the character and its code point.
std::string AccentMarkNameForMessage(std::uint32_t code);

// The LaTeX accent command that draws the mark over its argument, and the
// packages it needs (the LaTeX writer's package bits); null for none.
const char* AccentMarkLatexCommand(std::uint32_t code, std::uint32_t& packages);

}  // namespace vorne::convert_tables
