// Roots: "sqrt(x)", and a root with an index as the power "(x)^1/(n)".
#include "MathMLConvert/tree/CMlRoot.h"
#include "foundation/QxfFormatNumbers.h"

std::string CMlRoot::GenerateWolframAlpha(const st_export_param_asciimath& param) {
  switch (m_iTemplateNumber) {
    case EQTEMP_sqrt:
    case EQTEMP_rsqrt: return "sqrt" + PutAsciiMathParenthesis(m_pRadicandBox->GenerateWolframAlpha(param));
    case EQTEMP_root_of:
    case EQTEMP_rroot_of: {
      const std::string radicand = PutAsciiMathParenthesis(m_pRadicandBox->GenerateWolframAlpha(param));
      return radicand + "^1/" + PutAsciiMathParenthesis(m_pIndexBox->GenerateWolframAlpha(param));
    }
    default: return "";
  }
}
