#pragma once
// Which MathML token a character stands in: identifiers (letters of any
// alphabet and the ordinary symbols that behave like them) are mi, numbers
// mn, text mtext, everything else (operators, fences, punctuation) mo.
#include <cstdint>
#include <string>
#include <vector>

namespace vorne::mathml {

enum class TokenKind { kIdentifier, kNumber, kOperator, kText };

// Letters of every script, letter-like and ordinary symbols (∞, ∂, ℝ, ∅ ...).
bool IsIdentifierCharacter(std::uint32_t codePoint);
// Letters whose drawing an italic or upright variant changes (Latin, Greek,
// and the letters of the mathematical alphabets' plain forms).
bool IsSlantableLetter(std::uint32_t codePoint);
bool IsDecimalDigitCode(std::uint32_t codePoint);
// The code point a look-up's entity text stands for when it is numeric
// ("#x3B1"); 0 for a name or "?".
std::uint32_t NumericEntityCodePoint(const std::string& entity);

// The characters of a text as UTF-8 pieces with their code points. A byte
// that begins no well-formed UTF-8 sequence is the program's single-byte
// encoding (Mac OS Roman) and is converted, so no character is lost.
struct TextCharacter {
  std::string utf8;
  std::uint32_t codePoint;
};
std::vector<TextCharacter> SplitTextCharacters(const std::string& text);
// The text as UTF-8, its single-byte characters converted as above.
std::string MacRomanSafe(const std::string& text);

}  // namespace vorne::mathml
