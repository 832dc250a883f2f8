#pragma once
// The mathematical alphanumeric characters (bold, script, fraktur,
// double-struck, sans-serif and monospace letters and digits, with the
// letter-like symbols that fill the block's holes, such as U+211D for the
// double-struck R) and the plain letters they style. MathML readers draw a
// styled letter only as its own character, so the MathML export writes them
// and the import reads them back.
#include <cstdint>

namespace vorne::convert_tables {

enum class MathAlphabet { kPlain, kDoubleStruck, kScript, kFraktur, kSansSerif, kMonospace };

struct StyledCharacter {
  std::uint32_t plain;  // an ASCII letter or digit, or a Greek letter
  MathAlphabet alphabet;
  bool bold;
  bool italic;
};

// The character of `styled` in Unicode's mathematical alphanumerics; 0 when
// Unicode has none (an italic digit, a script Greek letter, a plain upright
// letter).
std::uint32_t MathAlphanumeric(const StyledCharacter& styled);

// The plain letter or digit and its styling of a mathematical alphanumeric
// character or of a letter-like symbol that fills one of its holes; false
// for any other character.
bool PlainOfMathAlphanumeric(std::uint32_t codePoint, StyledCharacter& styled);

}  // namespace vorne::convert_tables
