// Sub- and superscripts. Left scripts stand on an empty group "{::}" before
// the base; the first right column stands on the base, further right
// columns on an empty group "{}"; a base of several elements is grouped,
// except a run of characters, whose last element takes the right scripts.
// Only the boxes a column's template uses
// are written.
#include "MathMLConvert/asciimath/AsciiMathWriting.h"
#include "MathMLConvert/tree/CMlMultiScript.h"
#include "foundation/QxfFormatNumbers.h"

std::string CMlMultiScript::GenerateAsciiMath(const st_export_param_asciimath& param) {
  // Scripts before the base, or a second column after it, stand on empty
  // groups that AsciiMath readers take as scripts of their own.
  if (m_iLeftColumns > 0 || m_iRightColumns > 1) vorne::asciimath::WarnNotConverted("scripts in several columns");
  auto operand = [&](CMlBox* box) { return PutAsciiMathParenthesis(box->GenerateAsciiMath(param)); };
  const std::string base =
      vorne::asciimath::ScriptBase(*m_pBaseBox, m_pBaseBox->GenerateAsciiMath(param), m_iLeftColumns == 0);
  std::string text;
  for (int column = 0; column < m_iLeftColumns; ++column) {
    // clang-format off
    switch (m_leftTemplateNumbers[column]) {
      case EQTEMP_lsubscript_lsuperscript: {
        const std::string lower = operand(GetLeftDownScriptBox(column));
        text += "{::}_" + lower + "^" + operand(GetLeftUpScriptBox(column));
        break;
      }
      case EQTEMP_lsubscript: text += "{::}_" + operand(GetLeftDownScriptBox(column)); break;
      case EQTEMP_lsuperscript: text += "{::}^" + operand(GetLeftUpScriptBox(column)); break;
      default: break;
    }
    // clang-format on
  }
  if (m_iRightColumns == 0) text += base;
  for (int column = 0; column < m_iRightColumns; ++column) {
    const std::string carrier = column == 0 ? base : "{}";
    // clang-format off
    switch (m_rightTemplateNumbers[column]) {
      case EQTEMP_subscript_superscript: {
        const std::string upper = operand(GetRightUpScriptBox(column));
        text += carrier + "_" + operand(GetRightDownScriptBox(column)) + "^" + upper;
        break;
      }
      case EQTEMP_subscript: text += carrier + "_" + operand(GetRightDownScriptBox(column)); break;
      case EQTEMP_superscript: text += carrier + "^" + operand(GetRightUpScriptBox(column)); break;
      default: break;
    }
    // clang-format on
  }
  return text;
}
