// The leaves every MathML element reader makes: character runs and symbols,
// with the formatting they carry reduced to what their style does not give.
#include "foundation/AsciiClasses.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/core/MultiByteText.h"
#include "MathMLConvert/mathmlimport/CMlMathML.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlCharacter.h"
#include "MathMLConvert/tree/CMlSymbol.h"
#include "MathMLConvert/tree/CMlUnicode.h"
#include "MathMLConvert/xml/XmlText.h"

namespace {

// Style codes with this bit (the letter styles) keep letters upright.
constexpr int kMathMLLetterStyleBit = 0x20;
const char* const kNodeUnknownCharacter = "?";

bool EndsWithEnding(const std::string& text, const std::string& ending) {
  return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// A font name that names a face the face flags give as well: the flags
// lose that face, or else the name loses its ending.
void SettleFaceSuffix(CMlAttribute& copy, const std::string& ending, int faceBits) {
  if (!EndsWithEnding(copy.m_strFontName, ending)) return;
  if (copy.m_iFace != kMlFaceUnset && (copy.m_iFace & faceBits) == faceBits)
    copy.m_iFace &= ~faceBits;
  else
    copy.m_strFontName.erase(copy.m_strFontName.size() - ending.size());
}

}  // namespace

void CMlMathML::ThinAgainstStyle(CMlAttribute& copy, int styleNumber) const {
  const CMlAttribute& style = m_styleAttributes[styleNumber];
  if (copy.m_bExist && copy.IsEqualSizeFaceColor(style)) {
    copy.m_bExist = false;
    return;
  }
  if (copy.m_dSize == style.m_dSize) copy.m_dSize = -1;
  // An open face is settled as plain unless the record has a colour of its
  // own, so only such a record may leave its face to the style: a letter
  // with just a size of its own would otherwise stand upright.
  if (copy.m_iFace == style.m_iFace && copy.m_iColorIndex != 0) copy.m_iFace = kMlFaceUnset;
}

bool CMlMathML::CreateCharacter(const std::string& text, int, const CMlAttribute& attribute, CMlTemplate* target) {
  if (text.empty()) return true;  // nothing to write, and no empty run in the equation
  bool special = false;
  for (std::size_t i = 0; i < text.size() && !special; ++i)
    special = static_cast<unsigned char>(text[i]) > vorne::xml::kLastSevenBitCode ||
              CMlEntities::GetImportSymbolByLatex(text.substr(i, 1)) != -1;
  if (special) {
    for (std::size_t i = 0; i < text.size();) {
      const std::size_t length = IsWellFormedMultibyte(text, i) ? Utf8CharacterLength(text, i) : 1;
      const std::string character = text.substr(i, length);
      i += length;
      const std::uint32_t code = length > 1 ? Utf8CodePoint(character) : static_cast<unsigned char>(character[0]);
      if (code <= vorne::xml::kLastSevenBitCode) {
        const int symbol = CMlEntities::GetImportSymbolByLatex(character);
        if (symbol != -1) {
          if (!CreateSymbol(symbol, 0, attribute, target)) return false;
        } else {
          Append(new CMlCharacter(character, false, 0), target, attribute);
        }
      } else if (length == 1) {
        // A byte that begins no character stands for one that was lost.
        Append(new CMlCharacter(kNodeUnknownCharacter, false, 0), target, attribute);
      } else if (const int symbol = CMlEntities::GetSymbolId(code); symbol != -1) {
        Append(new CMlSymbol(symbol, 0), target, attribute);
      } else if (const std::string twoByte = TwoByteCode(character); !twoByte.empty()) {
        CMlAttribute copy = attribute;
        if (!m_strLocaleFont.empty()) {
          copy.m_strFontName = m_strLocaleFont;
          copy.m_iFontIndex = m_preference.GetFontNameIndex(m_strLocaleFont, true);
        }
        Append(new CMlCharacter(twoByte, true, 0), target, copy);
      } else {
        // No two-byte code: the editor keeps it as a Unicode character, of
        // any plane.
        Append(new CMlUnicode(code, 0), target, attribute);
      }
    }
    return true;
  }

  // Text is kept as the text style gives it, blanks and all.
  if (attribute.m_iStyle == kMathMLStyleText) {
    // The style stays (it keeps the blanks and the upright letters); a size
    // the text style gives anyway is no size of the run's own.
    CMlAttribute textCopy = attribute;
    if (textCopy.m_dSize == m_styleAttributes[kMathMLStyleText].m_dSize) textCopy.m_dSize = -1;
    Append(new CMlCharacter(text, false, 0), target, textCopy);
    return true;
  }
  CMlAttribute copy = attribute;
  const char first = text.empty() ? '\0' : text[0];
  if (text.size() == 1 && vorne::IsAsciiLetter(first) && copy.m_iFace == kMlFaceUnset &&
      (copy.m_iStyle == -1 || !(copy.m_iStyle & kMathMLLetterStyleBit)))
    copy.m_iFace = kMlFaceItalic;
  const int styleNumber = vorne::IsAsciiLetter(first)  ? kMathMLStyleVariable
                          : vorne::IsAsciiDigit(first) ? kMathMLStyleNumber
                                                       : kMathMLStyleOther;
  SettleFaceSuffix(copy, " Bold Italic", kMlFaceBold | kMlFaceItalic);
  SettleFaceSuffix(copy, " Italic", kMlFaceItalic);
  SettleFaceSuffix(copy, " Bold", kMlFaceBold);
  ThinAgainstStyle(copy, styleNumber);
  if (copy.m_bExist && !copy.m_strFontName.empty() &&
      copy.m_strFontName != m_styleAttributes[styleNumber].m_strFontName)
    copy.m_iFontIndex = m_preference.GetFontNameIndex(copy.m_strFontName, true);
  Append(new CMlCharacter(text, false, 0), target, copy);
  return true;
}

bool CMlMathML::CreateSymbol(int symbolId, int, const CMlAttribute& attribute, CMlTemplate* target) {
  CMlAttribute copy = attribute;
  if (copy.m_bExist) {
    const bool upper = CMlEntities::IsUpperGreek(symbolId);
    const bool lower = CMlEntities::IsLowerGreek(symbolId);
    if ((upper || lower) && copy.m_iFace != kMlFaceUnset) copy.m_iFace &= ~kMlFaceItalic;
    ThinAgainstStyle(copy, upper ? kMathMLStyleUpperGreek : lower ? kMathMLStyleLowerGreek : kMathMLStyleOther);
  }
  Append(new CMlSymbol(symbolId, 0), target, copy);
  return true;
}
