// Leaves: symbols, characters and spaces, with the attributes the style
// rows give them; a leaf that has only its style's defaults carries no
// attribute of its own.
#include "foundation/AsciiClasses.h"
#include "MathMLConvert/core/MultiByteText.h"
#include "MathMLConvert/mathspeechimport/CMlMathSpeech.h"
#include "MathMLConvert/mathspeechimport/SpokenAdopt.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlCharacter.h"
#include "MathMLConvert/tree/CMlSpace.h"
#include "MathMLConvert/tree/CMlSymbol.h"
#include "MathMLConvert/tree/CMlUnicode.h"
#include "foundation/QxfFormatNumbers.h"

using namespace vorne::spoken;

namespace {

// A third of an em, the space of the word "space".
constexpr int kSpaceThirdEm = 5;

bool IsSpokenAlphabetStyle(int style) { return style >= EQSTYLE_BLACKBOARD && style <= EQSTYLE_MONOSPACE; }

}  // namespace

bool CMlMathSpeech::ReadSpace(const Element&, CMlTemplate* parent) {
  parent->AddChild(new CMlSpace(kSpaceThirdEm));
  return true;
}

bool CMlMathSpeech::ReadSymbol(const Element& element, const CMlAttribute& attribute, CMlTemplate* parent) {
  return CreateSymbol(element.m_iSymbolId, 0, attribute, parent);
}

bool CMlMathSpeech::ReadText(const Element& element, const CMlAttribute& attribute, CMlTemplate* parent) {
  const std::string& text = element.m_strText;
  if (text.empty() || !IsWellFormedMultibyte(text, 0)) return CreateCharacter(text, 0, attribute, parent);
  // A character beyond ASCII, as the other readers keep it: a symbol when it
  // is one, else two-byte text where the equation's codes hold it, else by
  // its code point.
  const std::uint32_t code = Utf8CodePoint(text);
  if (const int symbol = CMlEntities::GetSymbolId(code); symbol >= 0) return CreateSymbol(symbol, 0, attribute, parent);
  if (const std::string twoByte = TwoByteCode(text); !twoByte.empty())
    Adopt(new CMlCharacter(twoByte, true, 0), GetCharacterAttribute(text, attribute), parent);
  else
    Adopt(new CMlUnicode(code, 0), GetCharacterAttribute(text, attribute), parent);
  return true;
}

bool CMlMathSpeech::CreateCharacter(const std::string& text, int strutKind, const CMlAttribute& attribute,
                                    CMlTemplate* parent) {
  Adopt(new CMlCharacter(text, false, strutKind), GetCharacterAttribute(text, attribute), parent);
  return true;
}

bool CMlMathSpeech::CreateSymbol(int id, int strutKind, const CMlAttribute& attribute, CMlTemplate* parent) {
  CMlAttribute own = attribute;
  if (own.m_bExist) {
    int style = EQSTYLE_DEFAULT;
    if (CMlEntities::IsUpperGreek(id) || CMlEntities::IsLowerGreek(id)) {
      style = CMlEntities::IsUpperGreek(id) ? EQSTYLE_UCGREEK : EQSTYLE_LCGREEK;
      // Greek letters stand upright in their styles; the words' italic is theirs.
      if (own.m_iFace != kMlFaceUnset) own.m_iFace &= ~kMlFaceItalic;
    }
    if (own.IsEqualSizeFaceColor(m_aStyle[style])) own.m_bExist = false;
  }
  Adopt(new CMlSymbol(id, strutKind), own, parent);
  return true;
}

CMlAttribute CMlMathSpeech::GetCharacterAttribute(const std::string& text, const CMlAttribute& attribute) const {
  CMlAttribute result = attribute;
  int style = EQSTYLE_DEFAULT;
  const unsigned char first = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
  if (attribute.m_bExist && IsSpokenAlphabetStyle(attribute.m_iStyle)) {
    // A special alphabet ("german") keeps its style number over the letters' row.
    style = EQSTYLE_VARIABLE;
    result = m_aStyle[style];
    result.m_iStyle = attribute.m_iStyle;
    result.m_iFace = 0;
    result.m_iFontIndex = -1;
  } else {
    style = vorne::IsAsciiLetter(first)  ? EQSTYLE_VARIABLE
            : vorne::IsAsciiDigit(first) ? EQSTYLE_NUMBER
                                         : EQSTYLE_DEFAULT;
    result = m_aStyle[style];
  }
  if (attribute.m_bExist && attribute.m_iFace != kMlFaceUnset) result.m_iFace = attribute.m_iFace;
  result.m_bExist = true;
  if (result == m_aStyle[style] && result.m_iNudgeX == 0 && result.m_iNudgeY == 0) result.m_bExist = false;
  return result;
}

std::string CMlMathSpeech::TrimString(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
