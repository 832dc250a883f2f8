// Characters, symbols and Unicode characters as words.
#include "foundation/AsciiClasses.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/mathspeech/MathSpeechWords.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlCharacter.h"
#include "MathMLConvert/tree/CMlSymbol.h"
#include "MathMLConvert/tree/CMlUnicode.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

constexpr int kReadsOther = 0;
constexpr int kReadsNumber = 1;
constexpr int kReadsLetters = 2;

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsNumberCharacter(char c) { return vorne::IsAsciiDigit(c) || c == '.'; }

// "capital a": an upper-case letter spelled out, unless letters are read as words.
std::string Capital(char c, const st_export_param_mathspeech& param) {
  return CMlBase::AddDash("capital", param, 0) + CMlBase::GetDash(param) + static_cast<char>(c - 'A' + 'a');
}

std::string RemoveBlanks(std::string text) {
  std::erase(text, ' ');
  return text;
}

}  // namespace

std::string CMlCharacter::GenerateMathSpeech(const st_export_param_mathspeech& param, int& kind) {
  kind = kReadsOther;
  const std::string& text = m_strText;
  const bool styled = m_Attribute.m_bExist;
  if (styled && m_Attribute.m_iStyle != -1 && (m_Attribute.m_iStyle & kStyleProtected)) {
    std::string result;
    for (char c : text) {
      std::string piece = IsUpper(c) && param.readByWord == 0 ? Capital(c, param) : std::string(1, c);
      if (m_Attribute.m_iStyle == EQSTYLE_FRAKTUR) piece = AddDash("german", param, 0) + GetDash(param) + piece;
      if (!result.empty()) result += " ";
      result += piece;
    }
    return result;
  }
  const bool lonePoint = text == ".";
  if (!lonePoint) {
    const std::string words = GetMathSpeechTranslation(text);
    if (!words.empty()) return AddDash(words, param, 0);
  }
  if (text.empty()) return "";
  const unsigned char first = static_cast<unsigned char>(text[0]);
  if (first < 33 || first >= 127) return text;

  kind = vorne::IsAsciiLetter(text[0]) ? kReadsLetters : IsNumberCharacter(text[0]) ? kReadsNumber : kReadsOther;
  std::string result;
  for (char c : text) {
    std::string piece;
    if (IsUpper(c) && param.readByWord == 0) {
      piece = Capital(c, param);
      kind = kReadsOther;
    } else {
      piece = std::string(1, c);
      if (!lonePoint) {
        const std::string words = GetMathSpeechTranslationChar(piece);
        if (!words.empty()) {
          piece = AddDash(words, param, 0);
          kind = kReadsOther;
        }
      }
      if (kind == kReadsLetters && !vorne::IsAsciiLetter(c)) kind = kReadsOther;
      if (kind == kReadsNumber && !IsNumberCharacter(c)) kind = kReadsOther;
    }
    if (styled) {
      const int face = m_Attribute.m_iFace;
      if (face == kMlFaceBold) {
        piece = AddDash("bold", param, 0) + GetDash(param) + piece;
        kind = kReadsOther;
      } else if (face == (kMlFaceBold | kMlFaceItalic)) {
        piece = AddDash("italic bold", param, 0) + GetDash(param) + piece;
        kind = kReadsOther;
      } else if (face == kMlFaceItalic && !vorne::IsAsciiLetter(c)) {
        piece = AddDash("italic", param, 0) + GetDash(param) + piece;
        kind = kReadsOther;
      }
    }
    if (!result.empty()) result += " ";
    result += piece;
  }
  if ((param.readByWord == 1 && kind == kReadsLetters) || (param.readWholeNumber == 1 && kind == kReadsNumber))
    result = RemoveBlanks(result);
  return result;
}

std::string CMlSymbol::GenerateMathSpeech(const st_export_param_mathspeech& param) {
  const std::string text = AddDash(CMlEntities::GetMathSpeechFromSymbol(m_iSymbolId, GetDash(param)), param, 0);
  if (text != "?") return text;
  CMlSingleton<CMlWarning>::GetInstance()->SetWarning(kMlWarnSymbolNotConverted,
                                                      CMlEntities::GetSymbolNameForMessage(m_iSymbolId));
  return "";
}

std::string CMlUnicode::GenerateMathSpeech(const st_export_param_mathspeech&) {
  const std::string text = CMlEntities::GetAsciiMathSymbolFromUnicode(m_uiCode);
  if (text != "?") return text;
  // A character the map does not know is written as itself: the notation
  // takes any character, and the reader keeps it.
  if (!CMlEntities::HasUnicodeRow(m_uiCode)) return Utf8();
  CMlSingleton<CMlWarning>::GetInstance()->SetWarning(kMlWarnUnicodeNotConverted,
                                                      CMlEntities::GetCharacterNameForMessage(m_uiCode));
  return "";
}
