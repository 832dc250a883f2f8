// Roots: "sqrt(x)" and "root(n)(x)".
#include "MathMLConvert/tree/CMlRoot.h"
#include "foundation/QxfFormatNumbers.h"

std::string CMlRoot::GenerateAsciiMath(const st_export_param_asciimath& param) {
  switch (m_iTemplateNumber) {
    case EQTEMP_sqrt:
    case EQTEMP_rsqrt: return "sqrt" + PutAsciiMathParenthesis(m_pRadicandBox->GenerateAsciiMath(param));
    case EQTEMP_root_of:
    case EQTEMP_rroot_of: {
      const std::string radicand = m_pRadicandBox->GenerateAsciiMath(param);
      const std::string index = m_pIndexBox->GenerateAsciiMath(param);
      return "root" + PutAsciiMathParenthesis(index) + PutAsciiMathParenthesis(radicand);
    }
    default: return "";
  }
}
