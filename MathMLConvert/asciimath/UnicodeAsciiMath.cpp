// Characters without a symbol id, by the Unicode map's AsciiMath column.
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlUnicode.h"

std::string CMlUnicode::GenerateAsciiMath(const st_export_param_asciimath&) {
  const std::string text = CMlEntities::GetAsciiMathSymbolFromUnicode(m_usCode);
  if (text != "?") return text;
  CMlSingleton<CMlWarning>::GetInstance()->SetWarning(kMlWarnUnicodeNotConverted, m_usCode);
  return "";
}
