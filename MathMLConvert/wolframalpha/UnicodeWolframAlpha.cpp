// Characters without a symbol id: the query text has no column of its own
// and uses the AsciiMath spelling.
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/core/ControlCharacters.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlUnicode.h"

std::string CMlUnicode::GenerateWolframAlpha(const st_export_param_asciimath&) {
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
