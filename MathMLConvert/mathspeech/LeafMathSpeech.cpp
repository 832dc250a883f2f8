// Characters, symbols and Unicode characters as words.
#include "foundation/AsciiClasses.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/core/ControlCharacters.h"
#include "MathMLConvert/core/MultiByteText.h"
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

// The spoken name of the symbol a character is, or empty when it is none or
// the symbol has no name to speak.
std::string SymbolWords(std::uint32_t codePoint, const st_export_param_mathspeech& param) {
  const int symbol = CMlEntities::GetSymbolId(codePoint);
  if (symbol < 0) return "";
  const std::string words = CMlEntities::GetMathSpeechFromSymbol(symbol, CMlBase::GetDash(param));
  return words == "?" ? "" : CMlBase::AddDash(words, param, 0);
}

// Two-byte text (CP932 codes in the equation): each character by the
// spoken name of the symbol it is (an arrow typed as text is "implies"),
// else as itself in UTF-8, which a speech engine reads by its own name.
std::string SpokenTwoByteText(const std::string& codes, const st_export_param_mathspeech& param) {
  const std::string text = WithoutControlCharacters(Cp932ToUtf8(codes));
  std::string spoken;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8CharacterLength(text, i);
    const std::string character = text.substr(i, length);
    i += length;
    std::string piece = SymbolWords(Utf8CodePoint(character), param);
    if (piece.empty()) piece = character;
    if (!spoken.empty()) spoken += " ";
    spoken += piece;
  }
  return spoken;
}

// Text as its words: letters and digits as they stand, each run of blanks
// one gap, a sign by its spoken name ("backslash superr", "if x").
std::string SpokenText(const std::string& text, const st_export_param_mathspeech& param) {
  std::string spoken;
  bool inWord = false;
  for (const char c : text) {
    if (c == ' ') {
      inWord = false;
      continue;
    }
    const bool wordCharacter = vorne::IsAsciiLetter(c) || vorne::IsAsciiDigit(c);
    std::string piece(1, c);
    if (!wordCharacter) {
      const std::string words = GetMathSpeechTranslationChar(piece);
      if (!words.empty()) piece = CMlBase::AddDash(words, param, 0);
    }
    if (!(inWord && wordCharacter) && !spoken.empty()) spoken += ' ';
    spoken += piece;
    inWord = wordCharacter;
  }
  return spoken;
}

}  // namespace

std::string CMlCharacter::GenerateMathSpeech(const st_export_param_mathspeech& param, int& kind) {
  kind = kReadsOther;
  if (m_bTwoByte) return SpokenTwoByteText(m_strText, param);
  const std::string text = WithoutControlCharacters(m_strText);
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
  if (IsTextStyle()) return SpokenText(text, param);
  const bool lonePoint = text == ".";
  if (!lonePoint) {
    const std::string words = GetMathSpeechTranslation(text);
    if (!words.empty()) return AddDash(words, param, 0);
  }
  if (text.empty()) return "";
  const unsigned char first = static_cast<unsigned char>(text[0]);
  if (first < 33 || first >= 127) return text;

  kind = vorne::IsAsciiLetter(text[0]) ? kReadsLetters : IsNumberCharacter(text[0]) ? kReadsNumber : kReadsOther;
  // A name in the function style is a word of its own, said as one and not
  // joined with the variables after it ("sgn x").
  if (styled && m_Attribute.m_iStyle == EQSTYLE_FUNCTION && kind == kReadsLetters) {
    bool word = true;
    for (const char c : text) word = word && vorne::IsAsciiLetter(c);
    if (word) {
      kind = kReadsOther;
      return text;
    }
  }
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

std::string CMlUnicode::GenerateMathSpeech(const st_export_param_mathspeech& param) {
  if (IsControlCodePoint(m_uiCode)) {
    // Spoken as a '?' of a run is.
    WarnControlCharacter(m_uiCode);
    return AddDash(GetMathSpeechTranslationChar("?"), param, 0);
  }
  const std::string text = CMlEntities::GetAsciiMathSymbolFromUnicode(m_uiCode);
  if (text != "?") return text;
  // A character that is a symbol is spoken by the symbol's name, as the
  // reader takes the character back; one no table names (a letter such as
  // À) is written as itself: spoken text is Unicode text.
  if (std::string words = SymbolWords(m_uiCode, param); !words.empty()) return words;
  if (!CMlEntities::HasUnicodeRow(m_uiCode) || WrittenAsItself()) return Utf8();
  CMlSingleton<CMlWarning>::GetInstance()->SetWarning(kMlWarnUnicodeNotConverted,
                                                      CMlEntities::GetCharacterNameForMessage(m_uiCode));
  return "";
}
