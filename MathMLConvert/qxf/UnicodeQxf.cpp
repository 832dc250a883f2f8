#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/tree/CMlUnicode.h"
#include "platform/text/MacRoman.h"

std::string CMlUnicode::GenerateQxf(const st_import_param& param) {
  // The editor keeps a Unicode run as single-byte characters and shows "?"
  // for one it has no byte for: the reader is told which one.
  if (vorne::UnicodeToMacRoman(m_usCode) == 0)
    CMlSingleton<CMlWarning>::GetInstance()->SetWarning(kMlWarnUnicodeToQuestion, static_cast<int>(m_usCode));
  return "\\u" + GenerateQxfAttribute(param, kMlAttrModeLeaf, true) + "(" + std::to_string(unsigned(m_usCode)) + ")";
}
