// A bar between two parts of a fence's content.
#include "MathMLConvert/asciimath/AsciiMathWriting.h"
#include "MathMLConvert/tree/CMlMid.h"
#include "foundation/QxfFormatNumbers.h"

std::string CMlMid::GenerateAsciiMath(const st_export_param_asciimath& param) {
  const std::string left = m_pLeftBox->GenerateAsciiMath(param);
  const std::string right = m_pRightBox->GenerateAsciiMath(param);
  switch (m_iSeparatorShape) {
    case EQVAR_vertical_double_line: vorne::asciimath::WarnNotConverted("mid"); return "";
    case EQVAR_vline: return left + "|" + right;
    default: return left + right;
  }
}
