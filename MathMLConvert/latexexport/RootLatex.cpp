// Roots; a root written right to left is written as an ordinary one.
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tree/CMlRoot.h"
#include "foundation/QxfFormatNumbers.h"

using namespace vorne::latex;

std::string CMlRoot::GenerateLatex(const st_export_param_ltx& param) {
  std::string text;
  switch (m_iTemplateNumber) {
    case EQTEMP_sqrt:
    case EQTEMP_rsqrt: text = "\\sqrt" + BracedPart(m_pRadicandBox, param); break;
    case EQTEMP_root_of:
    case EQTEMP_rroot_of: {
      const std::string radicand = BracedPart(m_pRadicandBox, param);
      std::string index = m_pIndexBox->GenerateLatex(param);
      // A bracket in the index would end the optional argument early.
      if (index.find(']') != std::string::npos) index = PutLatexParenthesis(index, kBraces);
      text = "\\sqrt" + PutLatexParenthesis(index, kBrackets) + radicand;
      break;
    }
    default: break;
  }
  return GenarateLatexAttribute(text, param);
}
