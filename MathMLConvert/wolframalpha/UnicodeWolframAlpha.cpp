// Characters without a symbol id: the query text has no column of its own
// and uses the AsciiMath spelling.
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlUnicode.h"

std::string CMlUnicode::GenerateWolframAlpha(const st_export_param_asciimath&) {
  const std::string text = CMlEntities::GetAsciiMathSymbolFromUnicode(m_usCode);
  if (text != "?") return text;
  CMlSingleton<CMlWarning>::GetInstance()->SetWarning(kMlWarnUnicodeNotConverted, m_usCode);
  return "";
}
