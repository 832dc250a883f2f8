#pragma once
// Which MathML token a character stands in: identifiers (letters of any
// alphabet and the ordinary symbols that behave like them) are mi, numbers
// mn, text mtext, everything else (operators, fences, punctuation) mo.
#include <cstdint>
#include <string>
#include <vector>

namespace vorne::mathml {

enum class TokenKind { kIdentifier, kNumber, kOperator, kText };

// The same for a character above ASCII.
bool IsIdentifierCharacterAboveAscii(std::uint32_t codePoint);

// Asked of every character of every run: kept inline, the few ASCII letters
// told without a call.
// Letters of every script, letter-like and ordinary symbols (∞, ∂, ℝ, ∅ ...).
inline bool IsIdentifierCharacter(std::uint32_t codePoint) {
  constexpr std::uint32_t kFirstAboveAscii = 0x80;
  if ((codePoint | 0x20) >= 'a' && (codePoint | 0x20) <= 'z') return true;
  return codePoint >= kFirstAboveAscii && IsIdentifierCharacterAboveAscii(codePoint);
}
// Letters whose drawing an italic or upright variant changes (Latin, Greek,
// and the letters of the mathematical alphabets' plain forms).
inline bool IsSlantableLetter(std::uint32_t codePoint) {
  constexpr std::uint32_t kFirstGreek = 0x0391;     // capital alpha
  constexpr std::uint32_t kLastGreek = 0x03F5;      // lunate epsilon
  constexpr std::uint32_t kReservedGreek = 0x03A2;  // the unassigned place before capital sigma
  if ((codePoint | 0x20) >= 'a' && (codePoint | 0x20) <= 'z') return true;
  return codePoint >= kFirstGreek && codePoint <= kLastGreek && codePoint != kReservedGreek;
}
inline bool IsDecimalDigitCode(std::uint32_t codePoint) { return codePoint >= '0' && codePoint <= '9'; }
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
