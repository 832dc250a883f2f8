#include "MathMLConvert/mathml/TokenKinds.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "MathMLConvert/core/MultiByteText.h"
#include "platform/text/MacRoman.h"

namespace vorne::mathml {

namespace {

struct CodeRange {
  std::uint32_t first;
  std::uint32_t last;
};

// Blocks whose characters are letters or letter-like.
constexpr CodeRange kLetterBlocks[] = {
    {0x00C0, 0x024F},    // Latin-1 letters and Latin Extended A and B
    {0x0370, 0x03FF},    // Greek
    {0x0400, 0x052F},    // Cyrillic
    {0x05D0, 0x05EA},    // Hebrew letters
    {0x0600, 0x06FF},    // Arabic
    {0x2100, 0x214F},    // letter-like symbols (ℝ, ℏ, ℓ, ℘, ℵ)
    {0x3040, 0x30FF},    // Hiragana and Katakana
    {0x3400, 0x9FFF},    // CJK ideographs
    {0xAC00, 0xD7AF},    // Hangul
    {0x1D400, 0x1D7FF},  // mathematical alphanumeric symbols
    {0x1EE00, 0x1EEFF},  // Arabic mathematical alphabetic symbols
    {0x1F300, 0x1FAFF},  // pictographs and emoji, used as names of things
};

// Single symbols that are ordinary, not operators: they take no operator
// spacing and never stretch.
constexpr std::uint32_t kOrdinarySymbols[] = {
    0x00AC,                                          // not sign
    0x2022,                                          // bullet used as a variable
    0x2200, 0x2202, 0x2203, 0x2204, 0x2205, 0x2207,  // for all, partial, exists, empty set, nabla
    0x220E,                                          // end of proof
    0x221E,                                          // infinity
    0x2220, 0x2221, 0x2222,                          // angles
    0x22A4, 0x22A5,                                  // top and bottom
    0x25A1, 0x25B3, 0x25BD, 0x25CA,                  // square, triangles, lozenge
    0x2605, 0x2660, 0x2661, 0x2662, 0x2663,          // star and card suits
    0x266D, 0x266E, 0x266F,                          // flat, natural, sharp
};

constexpr bool AllAboveAscii() {
  for (const CodeRange& range : kLetterBlocks)
    if (range.first < 0x80) return false;
  for (const std::uint32_t symbol : kOrdinarySymbols)
    if (symbol < 0x80) return false;
  return true;
}
static_assert(AllAboveAscii(), "IsIdentifierCharacter tells ASCII without the tables");

constexpr bool InRanges(std::uint32_t c) {
  return std::any_of(std::begin(kLetterBlocks), std::end(kLetterBlocks),
                     [c](const CodeRange& range) { return c >= range.first && c <= range.last; });
}

// Characters of the letter blocks that are operators: times, division and
// the Greek middle dot.
constexpr std::uint32_t kOperatorsAmongLetters[] = {0x00D7, 0x00F7, 0x0387};

constexpr bool IsIdentifierSearched(std::uint32_t c) {
  if (std::find(std::begin(kOperatorsAmongLetters), std::end(kOperatorsAmongLetters), c) !=
      std::end(kOperatorsAmongLetters))
    return false;
  if (std::find(std::begin(kOrdinarySymbols), std::end(kOrdinarySymbols), c) != std::end(kOrdinarySymbols)) return true;
  return InRanges(c);
}

// The characters below this (Latin, Greek, Cyrillic, the letter-like
// symbols, arrows and operators: nearly every symbol written) are told by
// one bit each, found once when the program is built.
constexpr std::uint32_t kTabledEnd = 0x3000;
constexpr std::uint32_t kBitsPerWord = 64;

// The bits IsIdentifierSearched gives, set from its own lists: the blocks,
// then the symbols, then the operators among the letters cleared. (Asking
// it of every character takes more steps than a compiler allows a constant.)
constexpr std::array<std::uint64_t, kTabledEnd / kBitsPerWord> TabledIdentifiers() {
  std::array<std::uint64_t, kTabledEnd / kBitsPerWord> bits{};
  const auto set = [&bits](std::uint32_t c, bool on) {
    if (c >= kTabledEnd) return;
    const std::uint64_t bit = std::uint64_t{1} << (c % kBitsPerWord);
    bits[c / kBitsPerWord] = on ? bits[c / kBitsPerWord] | bit : bits[c / kBitsPerWord] & ~bit;
  };
  for (const CodeRange& range : kLetterBlocks)
    for (std::uint32_t c = range.first; c <= range.last && c < kTabledEnd; ++c) set(c, true);
  for (const std::uint32_t symbol : kOrdinarySymbols) set(symbol, true);
  for (const std::uint32_t op : kOperatorsAmongLetters) set(op, false);
  return bits;
}
constexpr auto kTabledIdentifiers = TabledIdentifiers();

}  // namespace

bool IsIdentifierCharacterAboveAscii(std::uint32_t c) {
  if (c < kTabledEnd) return (kTabledIdentifiers[c / kBitsPerWord] >> (c % kBitsPerWord)) & 1;
  return IsIdentifierSearched(c);
}

std::uint32_t NumericEntityCodePoint(const std::string& entity) {
  if (entity.size() < 3 || entity[0] != '#' || (entity[1] != 'x' && entity[1] != 'X')) return 0;
  std::uint32_t code = 0;
  const auto [end, error] = std::from_chars(entity.data() + 2, entity.data() + entity.size(), code, 16);
  return error == std::errc() && end == entity.data() + entity.size() ? code : 0;
}

std::vector<TextCharacter> SplitTextCharacters(const std::string& text) {
  std::vector<TextCharacter> out;
  out.reserve(text.size());  // never more characters than bytes
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8CharacterLength(text, i);
    const auto lead = static_cast<unsigned char>(text[i]);
    TextCharacter& character = out.emplace_back();
    if (lead >= 0x80 && length == 1) {
      character.utf8 = vorne::MacRomanToUtf8(std::string_view(&text[i], 1));
      character.codePoint = vorne::MacRomanToUnicode(lead);
    } else {
      character.utf8.assign(text, i, length);
      character.codePoint = length == 1 ? lead : Utf8CodePoint(character.utf8);
    }
    i += length;
  }
  return out;
}

std::string MacRomanSafe(const std::string& text) {
  // ASCII (nearly every text) stays as it is.
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return text;
  std::string out;
  for (const TextCharacter& c : SplitTextCharacters(text)) out += c.utf8;
  return out;
}

}  // namespace vorne::mathml
