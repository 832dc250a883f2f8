// Characters without a symbol id, by the Unicode map's AsciiMath column.
#include "MathMLConvert/asciimath/AsciiMathWriting.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/core/ControlCharacters.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlUnicode.h"

std::string CMlUnicode::GenerateAsciiMath(const st_export_param_asciimath&) {
  if (vorne::asciimath::LeftOutAsPhantom(*this)) return "";
  if (IsControlCodePoint(m_uiCode)) {
    WarnControlCharacter(m_uiCode);
    return "?";
  }
  const std::string text = CMlEntities::GetAsciiMathSymbolFromUnicode(m_uiCode);
  if (text != "?") return text;
  // A character the map does not know, or one no column names (a letter
  // such as À), is written as itself: the notation is Unicode text, and the
  // reader keeps it.
  if (!CMlEntities::HasUnicodeRow(m_uiCode) || WrittenAsItself()) return Utf8();
  CMlSingleton<CMlWarning>::GetInstance()->SetWarning(kMlWarnUnicodeNotConverted,
                                                      CMlEntities::GetCharacterNameForMessage(m_uiCode));
  return "";
}
