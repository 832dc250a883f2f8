// Character runs: double-struck and calligraphic letters by the service's
// named characters, every run holding a letter set off by blanks.
#include "MathMLConvert/asciimath/AsciiMathWriting.h"
#include "MathMLConvert/core/ControlCharacters.h"
#include "MathMLConvert/core/MultiByteText.h"
#include "MathMLConvert/tree/CMlCharacter.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

// Small letters are named by their capital; the capital form takes the
// byte itself. Bytes compare as signed, so bytes from 0x80 up take the
// capital form.
std::string NamedLetter(const char* family, char c) {
  if (static_cast<signed char>(c) > 'Z') return std::string("\\[") + family + static_cast<char>(c - ('a' - 'A')) + "]";
  return std::string("\\[") + family + "Capital" + c + "]";
}

std::string InWolframVariant(const std::string& text, int style) {
  std::string rewritten;
  for (char c : text) {
    // clang-format off
    switch (style) {
      case EQSTYLE_BLACKBOARD: rewritten += NamedLetter("DoubleStruck", c); break;
      case EQSTYLE_CALLIGRAPHIC: rewritten += NamedLetter("Gothic", c); break;
      case EQSTYLE_FRAKTUR:
      case EQSTYLE_SANSSERIF:
      case EQSTYLE_MONOSPACE: rewritten += c; break;
      default: break;  // an alphabet the service does not know: dropped
    }
    // clang-format on
  }
  return rewritten;
}

}  // namespace

std::string CMlCharacter::GenerateWolframAlpha(const st_export_param_asciimath&) {
  const int style = m_Attribute.m_iStyle;
  // Two-byte text is CP932 codes in the equation; the query text is UTF-8.
  // Its characters have no named letter forms, and stand as themselves.
  if (m_bTwoByte) return vorne::asciimath::SetOffLetters(WithoutControlCharacters(Cp932ToUtf8(m_strText)));
  const std::string text = WithoutControlCharacters(m_strText);
  const bool inVariant = m_Attribute.m_bExist && style != -1 && (style & kStyleProtected);
  return vorne::asciimath::SetOffLetters(inVariant ? InWolframVariant(text, style) : text);
}
