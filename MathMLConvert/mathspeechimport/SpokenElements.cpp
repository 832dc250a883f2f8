// Recognising the next element at the reading position: modifiers,
// construct words, symbols, large operators, character names, function
// names, and at last one character with the attribute words before it.
#include <algorithm>

#include "MathMLConvert/mathspeech/MathSpeechWords.h"
#include "MathMLConvert/core/MultiByteText.h"
#include "MathMLConvert/mathspeechimport/CMlMathSpeech.h"
#include "MathMLConvert/mathspeechimport/SpokenWords.h"
#include "MathMLConvert/tables/CMlEntities.h"

using namespace vorne::spoken;

namespace {

// Longer than the longest spoken words of any symbol, with or without
// "symbol of": the symbol lookup is given no more of the text than this, so
// that each element costs the same however long the text is.
constexpr std::size_t kSymbolWordsWindow = 128;

constexpr std::string_view kCapital = "capital";

// Symbol words that the large operators' readers take instead: "sum",
// "integral" and the rest stand for the operator with its limits and
// operand, and become the lone symbol only at the end of the text.
bool IsLargeOperatorWords(const std::string& words) {
  return std::any_of(kLargeCommands.begin(), kLargeCommands.end(), [&](const CommandRow& row) {
    return row.kind >= kSpokenIntegral && row.kind <= kSpokenUnion && words == row.words;
  });
}

// Symbol words that begin with a modifier's words and run longer
// ("degrees" against "degree", "prime mark" against "prime") are the
// symbol's, when they end as a word: "x squared plus y" is x squared
// followed by plus wherever the table speaks no symbol "squared plus".
bool BeginsLongerSymbolWords(const std::string& text, std::size_t pos, std::size_t modifierLength) {
  std::string matched;
  if (CMlEntities::GetSymbolIdByMathSpeech(text.substr(pos, kSymbolWordsWindow), matched) < 0) return false;
  if (matched.size() <= modifierLength) return false;
  const std::size_t end = pos + matched.size();
  return end == text.size() || IsBlank(static_cast<unsigned char>(text[end])) || text[end] == ',';
}

}  // namespace

void CMlMathSpeech::SkipBlank(const std::string& text, std::size_t* pos) {
  while (*pos < text.size() && IsBlank(static_cast<unsigned char>(text[*pos]))) ++*pos;
}

bool CMlMathSpeech::GetAttribute(const std::string& text, std::size_t* pos, CMlAttribute& attribute) {
  SkipBlank(text, pos);
  for (const AttributeRow& row : kAttributeWords) {
    if (!BeginsWith(text, *pos, row.words)) continue;
    attribute.m_bExist = true;
    if (row.style != -1)
      attribute.m_iStyle = row.style;
    else
      attribute.m_iFace = row.face;
    *pos += row.words.size();
    return true;
  }
  return false;
}

bool CMlMathSpeech::GetNextElement(const std::string& text, std::size_t* pos, Element& element) {
  SkipBlank(text, pos);
  if (*pos >= text.size()) return false;

  // Modifiers, unless they begin a symbol's longer words.
  for (const ModifierRow& row : kModifiers) {
    if (!BeginsWith(text, *pos, row.words)) continue;
    if (BeginsLongerSymbolWords(text, *pos, row.words.size())) break;
    element.m_iKind = kSpokenModifier;
    element.m_iModifier = row.modifier;
    *pos += row.words.size();
    return true;
  }

  for (const CommandRow& row : kCommands) {
    if (!MatchesAsWord(text, *pos, row.words)) continue;
    element.m_iKind = row.kind;
    *pos += row.words.size();
    return true;
  }

  // Only the longest symbol words count: when they are not a whole word,
  // no shorter ones are tried.
  std::string matched;
  const int id = CMlEntities::GetSymbolIdByMathSpeech(text.substr(*pos, kSymbolWordsWindow), matched);
  // A function's or a character's words that run longer than the symbol's
  // ("natural logarithm" against "natural", "dollar sign" against "dollar")
  // are the function or the character.
  std::size_t functionEnd = *pos;
  GetQxfFromMathSpeech(text, functionEnd);
  std::size_t characterEnd = *pos;
  GetQxfCharFromMathSpeech(text, characterEnd);
  if (id >= 0 && !matched.empty() && !IsLargeOperatorWords(matched) &&
      std::max(functionEnd, characterEnd) <= *pos + matched.size()) {
    const std::size_t end = *pos + matched.size();
    if (end == text.size() || IsBlank(static_cast<unsigned char>(text[end])) || text[end] == ',') {
      element.m_iKind = kSpokenSymbol;
      element.m_iSymbolId = id;
      *pos = end;
      return true;
    }
  }

  for (const CommandRow& row : kLargeCommands) {
    if (!MatchesAsWord(text, *pos, row.words)) continue;
    element.m_iKind = row.kind;
    *pos += row.words.size();
    return true;
  }

  if (std::string character = GetQxfCharFromMathSpeech(text, *pos); !character.empty()) {
    element.m_iKind = kSpokenText;
    element.m_strText = std::move(character);
    return true;
  }
  if (std::string name = GetQxfFromMathSpeech(text, *pos); !name.empty()) {
    element.m_iKind = kSpokenText;
    element.m_strText = std::move(name);
    return true;
  }

  // One character; an attribute word and "capital" apply to it.
  CMlAttribute changed = element.m_attribute;
  const bool attributed = GetAttribute(text, pos, changed);
  SkipBlank(text, pos);
  bool capital = false;
  if (BeginsWith(text, *pos, kCapital)) {
    *pos += kCapital.size();
    capital = true;
    SkipBlank(text, pos);
  }
  if (*pos >= text.size()) return true;  // the words were the last ones: nothing to apply them to
  const unsigned char c = static_cast<unsigned char>(text[*pos]);
  if (IsWellFormedMultibyte(text, *pos)) {
    // A character beyond ASCII (a letter the writer has no name for, kanji)
    // stands as itself, as the writers write it.
    const std::size_t length = Utf8CharacterLength(text, *pos);
    element.m_iKind = kSpokenText;
    element.m_strText = text.substr(*pos, length);
    *pos += length;
    if (attributed) element.m_attribute = changed;
    return true;
  }
  ++*pos;
  if (c < 33 || c > 126) return true;  // any other byte outside ASCII is skipped
  element.m_iKind = kSpokenText;
  element.m_strText.assign(1, static_cast<char>(capital && c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
  if (attributed) element.m_attribute = changed;
  return true;
}
