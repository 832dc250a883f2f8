// The leaves the LaTeX reader makes: character runs, symbols and fences, with
// the formatting they carry compared against the style they stand in.
#include <algorithm>
#include <array>
#include <utility>

#include "foundation/AsciiClasses.h"
#include "MathMLConvert/core/MultiByteText.h"
#include "MathMLConvert/core/NumberText.h"
#include "MathMLConvert/latex/CMlLatex.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlCharacter.h"
#include "MathMLConvert/tree/CMlFence.h"
#include "MathMLConvert/tree/CMlSymbol.h"
#include "MathMLConvert/tree/CMlUnicode.h"

namespace {

// Style codes with this bit (the letter styles) keep letters upright.
constexpr int kLetterStyleBit = 0x20;

bool HasNoOffsets(const CMlAttribute& a) { return a.m_iNudgeX == 0 && a.m_iNudgeY == 0; }

// Drops what a node's own formatting shares with its reference style; a node
// whose formatting is the style's loses it altogether. A shifted node keeps
// its formatting, so that its offsets are written.
void ReduceToReference(CMlAttribute& copy, const CMlAttribute& reference) {
  if (copy.m_bExist && copy.IsEqualSizeFaceColor(reference) && HasNoOffsets(copy)) {
    copy.m_bExist = false;
    return;
  }
  if (copy.m_dSize == reference.m_dSize) copy.m_dSize = -1;
  if (copy.m_iFace == reference.m_iFace) copy.m_iFace = kMlFaceUnset;
}

// The symbol each single byte stands for by itself, or -1: looked up once
// for every byte, since every character of a formula is asked about. The
// character maker fetches the table once and reads it for each of its bytes.
using ByteSymbols = std::array<int, 256>;
const ByteSymbols& SingleByteImportSymbols() {
  static const ByteSymbols symbols = [] {
    ByteSymbols table{};
    for (std::size_t b = 0; b < table.size(); ++b)
      table[b] = CMlEntities::GetImportSymbolByLatex(std::string(1, static_cast<char>(b)));
    return table;
  }();
  return symbols;
}

int SymbolOfByte(const ByteSymbols& symbols, char c) { return symbols[static_cast<unsigned char>(c)]; }

// The symbol of a typed Greek letter (UTF-8), or -1.
int TypedGreekLetter(const std::string& character) {
  const int symbol = CMlEntities::GetSymbolId(Utf8CodePoint(character));
  return symbol != -1 && (CMlEntities::IsUpperGreek(symbol) || CMlEntities::IsLowerGreek(symbol)) ? symbol : -1;
}

}  // namespace

bool CMlLatex::CreateCharacter(const std::string& text, int, const CMlAttribute& attribute, CMlTemplate* container,
                               int level) {
  // In text a hyphen is a hyphen, not a minus sign: no character of text
  // becomes an operator symbol.
  const bool inText = level == kLatexTextLevel;
  const ByteSymbols& byteSymbols = SingleByteImportSymbols();
  bool special = false;
  for (std::size_t i = 0; i < text.size() && !special;) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      special = !inText && SymbolOfByte(byteSymbols, text[i]) != -1;
      ++i;
    } else if (IsWellFormedMultibyte(text, i)) {
      special = true;
    } else {
      break;  // no character: the scan ends here
    }
  }
  if (!special) {
    // The run's attribute is copied into the node's own record and reduced
    // there: one copy for every run, the commonest node a formula makes.
    auto* node = new CMlCharacter(text, false, 0);
    AppendNode(node, container);
    CMlAttribute& own = node->GetAttribute();
    own = attribute;
    ReduceCharacterAttribute(own, text, inText);
    return true;
  }
  const CMlAttribute runAttribute = GetCharacterAttribute(text, attribute, inText);
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = IsWellFormedMultibyte(text, i) ? Utf8CharacterLength(text, i) : 1;
    const std::string character = text.substr(i, length);
    i += length;
    const int symbol = length == 1 && !inText ? SymbolOfByte(byteSymbols, character[0]) : -1;
    // A typed Greek letter is the letter its command names, and takes the
    // face asked for as the command does (\mathbf{Ω} as \mathbf{\Omega}).
    const int letter = length > 1 && !inText ? TypedGreekLetter(character) : -1;
    if (letter != -1) {
      CreateSymbol(letter, 0, attribute, container);
    } else if (symbol != -1) {
      // The symbol's style, with the size, colour and offsets of the run: an
      // operator under \scriptstyle is as small as the letters around it.
      CMlAttribute copy = GetStyleAttribute(kLatexStyleOther);
      if (attribute.m_dSize > 0) {
        copy.m_dSize = attribute.m_dSize;
        copy.m_strSizeUnit = attribute.m_strSizeUnit;
      }
      copy.m_uiColor = attribute.m_uiColor;
      copy.m_iColorIndex = attribute.m_iColorIndex;
      copy.m_iNudgeX = attribute.m_iNudgeX;
      copy.m_iNudgeY = attribute.m_iNudgeY;
      const CMlAttribute& style = GetStyleAttribute(kLatexStyleOther);
      if (attribute.m_dSize == style.m_dSize && copy.m_uiColor == style.m_uiColor && HasNoOffsets(copy))
        copy.m_bExist = false;
      Append(new CMlSymbol(symbol, 0), container, std::move(copy));
    } else if (length > 1) {
      // Converted once: each conversion opens a converter of its own.
      std::string code = TwoByteCode(character);
      if (code.empty() || (inText && IsGeneralPunctuation(character))) {
        // No two-byte code: the editor takes it as a Unicode character, of
        // any plane. So it does with the quotes and dashes of text, which a
        // two-byte run would set apart from the words around them.
        Append(new CMlUnicode(Utf8CodePoint(character), 0), container, attribute);
      } else {
        CMlAttribute copy = attribute;
        if (!m_strLocaleFont.empty()) {
          copy.m_strFontName = m_strLocaleFont;
          copy.m_bExist = true;
          copy.m_iFontIndex = m_preference.GetFontNameIndex(m_strLocaleFont, true);
        }
        Append(new CMlCharacter(std::move(code), true, 0), container, std::move(copy));
      }
    } else {
      Append(new CMlCharacter(character, false, 0), container, runAttribute);
    }
  }
  return true;
}

CMlAttribute CMlLatex::GetCharacterAttribute(const std::string& text, const CMlAttribute& attribute, bool inText) {
  CMlAttribute copy = attribute;
  ReduceCharacterAttribute(copy, text, inText);
  return copy;
}

void CMlLatex::ReduceCharacterAttribute(CMlAttribute& copy, const std::string& text, bool inText) {
  const char first = text.empty() ? '\0' : text[0];
  const bool letter = vorne::IsAsciiLetter(first);
  if (letter && copy.m_iFace == 0 && !(copy.m_iStyle != -1 && (copy.m_iStyle & kLetterStyleBit)))
    copy.m_iFace = kMlFaceItalic;
  // Every character of text (its blanks and digits too) is compared with the
  // style its letters take, so that one text stays one run of one attribute.
  const bool likeLetter = letter || inText;
  const int referenceNumber = likeLetter ? (copy.m_iFace == 1 ? kLatexStyleRomanLetter : kLatexStyleVariable)
                              : vorne::IsAsciiDigit(first) ? kLatexStyleNumber
                                                           : kLatexStyleOther;
  const CMlAttribute& reference = GetStyleAttribute(referenceNumber);
  if (copy.m_bExist && copy == reference && HasNoOffsets(copy)) {
    copy.m_bExist = false;
    return;
  }
  if (copy.m_bExist) ReduceToReference(copy, reference);
  if (copy.m_bExist && !copy.m_strFontName.empty() &&
      !CMlAttribute::SameText(copy.m_strFontName, reference.m_strFontName))
    copy.m_iFontIndex = m_preference.GetFontNameIndex(copy.m_strFontName, true);
}

bool CMlLatex::CreateSymbol(int symbolId, int variant, const CMlAttribute& attribute, CMlTemplate* container) {
  // Reduced in the node's own record, as a character run's is.
  auto* node = new CMlSymbol(symbolId, variant);
  AppendNode(node, container);
  CMlAttribute& copy = node->GetAttribute();
  copy = attribute;
  if (copy.m_bExist) {
    const bool upper = CMlEntities::IsUpperGreek(symbolId);
    const bool lower = CMlEntities::IsLowerGreek(symbolId);
    const CMlAttribute& reference = GetStyleAttribute(upper   ? kLatexStyleUpperGreek
                                                      : lower ? kLatexStyleLowerGreek
                                                              : kLatexStyleOther);
    if ((upper || lower) && copy.m_iFace != kMlFaceUnset) copy.m_iFace &= ~kMlFaceItalic;
    ReduceToReference(copy, reference);
  }
  return true;
}

CMlFence* CMlLatex::CreateFence(const std::string& opening, const std::string& closing, const CMlAttribute& attribute,
                                CMlTemplate* container, bool* made) {
  if (made) *made = false;
  const bool noLeft = opening == ".", noRight = closing == ".";
  if (noLeft && noRight) return nullptr;
  const int left = noLeft ? -1 : GetFenceVariable(opening);
  const int right = noRight ? -1 : GetFenceVariable(closing);
  if ((!noLeft && left == -1) || (!noRight && right == -1)) return nullptr;
  const int templ = noRight ? EQTEMP_left : noLeft ? EQTEMP_right : EQTEMP_left_right;
  if (made) *made = true;
  return Append(new CMlFence(templ, left, right), container, attribute);
}

int CMlLatex::GetFenceVariable(const std::string& delimiter) {
  struct Row {
    const char* text;
    int shape;
  };
  // clang-format off
  static constexpr Row kRows[] = {
      {"(", 3},           {")", 4},           {"[", 5},           {"]", 6},          {"\\{", 7},
      {"\\}", 8},         {"\\lbrace", 7},    {"\\rbrace", 8},    {"\\langle", 9},   {"\\rangle", 10},
      {"\\lfloor", 11},   {"\\rfloor", 12},   {"\\lceil", 13},    {"\\rceil", 14},   {"|", 22},
      {"\\|", 24},        {"\\ulcorner", 63}, {"\\urcorner", 64}, {"\\llcorner", 65}, {"\\lrcorner", 66},
      {"\\ullcorner", 67}, {"\\ulrcorner", 68},
  };
  // clang-format on
  for (const Row& row : kRows)
    if (delimiter == row.text) return row.shape;
  return -1;
}

std::uint32_t CMlLatex::GetAttributeColor(const std::string& text, double scale) {
  const std::size_t first = text.find(',');
  if (first == std::string::npos) return 0;
  const std::size_t second = text.find(',', first + 1);
  // Components outside 0 to 1 are clamped so no channel spills into another.
  auto component = [scale](std::string_view part) {
    double value = ParseLeadingDouble(part) / scale;
    if (!(value > 0)) value = 0;  // negative, or not a number at all
    value = std::min(value, 1.0);
    return static_cast<std::uint32_t>(value * 255);
  };
  const std::uint32_t red = component(std::string_view(text).substr(0, first));
  if (second == std::string::npos) return red << 16;
  const std::uint32_t green = component(std::string_view(text).substr(first + 1, second - first - 1));
  const std::uint32_t blue = component(std::string_view(text).substr(second + 1));
  return red << 16 | green << 8 | blue;
}
