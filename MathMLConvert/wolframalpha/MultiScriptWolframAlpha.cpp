// Sub- and superscripts: one right column only; a logarithm's base follows
// the word "log" directly.
#include "MathMLConvert/asciimath/AsciiMathWriting.h"
#include "MathMLConvert/wolframalpha/WolframAlphaWords.h"
#include "MathMLConvert/tree/CMlMultiScript.h"
#include "foundation/QxfFormatNumbers.h"

bool CMlMultiScript::CheckIsWolframAlphaLog(const st_export_param_asciimath& param) {
  return m_iLeftColumns == 0 && m_iRightColumns == 1 && m_rightTemplateNumbers[0] == EQTEMP_subscript &&
         m_pBaseBox->GenerateWolframAlpha(param) == kWolframAlphaLogWord;
}

std::string CMlMultiScript::GenerateWolframAlpha(const st_export_param_asciimath& param) {
  if (m_iLeftColumns > 0 || m_iRightColumns != 1) {
    vorne::asciimath::WarnNotConverted("mid");
    return "";
  }
  std::string base = m_pBaseBox->GenerateWolframAlpha(param);
  if (!m_pBaseBox->HasSingleLetter()) base = "(" + base + ")";
  auto operand = [&](CMlBox* box) { return PutAsciiMathParenthesis(box->GenerateWolframAlpha(param)); };
  switch (m_rightTemplateNumbers[0]) {
    case EQTEMP_subscript_superscript: {
      const std::string lower = operand(GetRightDownScriptBox(0));
      return base + "_" + lower + "^" + operand(GetRightUpScriptBox(0));
    }
    case EQTEMP_subscript:
      if (base == kWolframAlphaLogWord) return " log" + operand(GetRightDownScriptBox(0));
      return base + "_" + operand(GetRightDownScriptBox(0));
    case EQTEMP_superscript: return base + "^" + operand(GetRightUpScriptBox(0));
    default: return "";
  }
}
