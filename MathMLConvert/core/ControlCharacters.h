#pragma once
// Control characters in an equation's text. A damaged or hand-made equation
// text can hold them in a run; no notation has anything to show for them, and
// written raw they make an export unreadable (XML forbids them, LaTeX stops
// at them). Every writer puts '?' in their place and says which it replaced,
// in the words MathML uses for a character XML forbids.
#include <cstdint>
#include <string>

// C0 controls other than tab, line feed and carriage return, and DEL: the
// three are blanks every notation reads as such.
bool IsControlCodePoint(std::uint32_t codePoint);
// Records the warning for one control character ("U+000B").
void WarnControlCharacter(std::uint32_t codePoint);
// The text with every control character replaced by '?'; one warning names
// the first, so that a long run of them costs one record.
std::string WithoutControlCharacters(std::string text);
