// Scripts on an operator: "_" and "^" after the base. Limits set under or
// over a base have no AsciiMath form.
#include "MathMLConvert/asciimath/AsciiMathWriting.h"
#include "MathMLConvert/tree/CMlScript.h"
#include "foundation/QxfFormatNumbers.h"

using vorne::asciimath::WarnNotConverted;

std::string CMlScript::GenerateAsciiMath(const st_export_param_asciimath& param) {
  switch (m_iTemplateNumber) {
    case EQTEMP_op_sub_super: {
      const std::string base = vorne::asciimath::ScriptBase(*m_pBaseBox, m_pBaseBox->GenerateAsciiMath(param));
      const std::string lower = m_pLowerBox->GenerateAsciiMath(param);
      const std::string upper = m_pUpperBox->GenerateAsciiMath(param);
      return base + "_" + PutAsciiMathParenthesis(lower) + "^" + PutAsciiMathParenthesis(upper);
    }
    case EQTEMP_op_sub: {
      const std::string base = vorne::asciimath::ScriptBase(*m_pBaseBox, m_pBaseBox->GenerateAsciiMath(param));
      return base + "_" + PutAsciiMathParenthesis(m_pLowerBox->GenerateAsciiMath(param));
    }
    case EQTEMP_op_super: {
      const std::string base = vorne::asciimath::ScriptBase(*m_pBaseBox, m_pBaseBox->GenerateAsciiMath(param));
      return base + "^" + PutAsciiMathParenthesis(m_pUpperBox->GenerateAsciiMath(param));
    }
    case EQTEMP_under_over_script:
    case EQTEMP_op_under_over: WarnNotConverted("over under script"); return "";
    case EQTEMP_under_script:
    case EQTEMP_op_under: WarnNotConverted("under script"); return "";
    case EQTEMP_over_script:
    case EQTEMP_op_over: WarnNotConverted("over script"); return "";
    default: return "";
  }
}
