// Scripts: under and over scripts as the service's UnderScript forms,
// operator scripts with "_" and "^". A limit is recognised here and written
// by the row.
#include "MathMLConvert/wolframalpha/WolframAlphaWords.h"
#include "MathMLConvert/tree/CMlScript.h"
#include "foundation/QxfFormatNumbers.h"

bool CMlScript::CheckGenerateWolframAlphaLimit(const st_export_param_asciimath& param, std::string& limitText) {
  if (m_iTemplateNumber != EQTEMP_under_script && m_iTemplateNumber != EQTEMP_op_under) return false;
  if (m_pBaseBox->GenerateWolframAlpha(param) != kWolframAlphaLimitWord) return false;
  limitText = m_pLowerBox->GenerateWolframAlpha(param);
  return true;
}

std::string CMlScript::GenerateWolframAlpha(const st_export_param_asciimath& param) {
  auto text = [&](CMlBox* box) { return box->GenerateWolframAlpha(param); };
  switch (m_iTemplateNumber) {
    case EQTEMP_under_over_script:
    case EQTEMP_op_under_over: {
      const std::string base = TrimString(text(m_pBaseBox));
      const std::string lower = TrimString(text(m_pLowerBox));
      return "UnderOverScript[" + base + "," + lower + "," + TrimString(text(m_pUpperBox)) + "]";
    }
    case EQTEMP_under_script:
    case EQTEMP_op_under: {
      const std::string base = TrimString(text(m_pBaseBox));
      return "UnderScript[" + base + "," + TrimString(text(m_pLowerBox)) + "]";
    }
    case EQTEMP_over_script:
    case EQTEMP_op_over: {
      const std::string base = TrimString(text(m_pBaseBox));
      return "OverScript[" + base + "," + TrimString(text(m_pUpperBox)) + "]";
    }
    case EQTEMP_op_sub_super: {
      const std::string base = text(m_pBaseBox);
      const std::string lower = PutAsciiMathParenthesis(text(m_pLowerBox));
      return base + "_" + lower + "^" + PutAsciiMathParenthesis(text(m_pUpperBox));
    }
    case EQTEMP_op_sub: {
      const std::string base = text(m_pBaseBox);
      return base + "_" + PutAsciiMathParenthesis(text(m_pLowerBox));
    }
    case EQTEMP_op_super: {
      const std::string base = text(m_pBaseBox);
      return base + "^" + PutAsciiMathParenthesis(text(m_pUpperBox));
    }
    default: return "";
  }
}
