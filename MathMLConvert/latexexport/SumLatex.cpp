// Big operators with their limits and body.
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tree/CMlSum.h"
#include "foundation/QxfFormatNumbers.h"

using namespace vorne::latex;

namespace {

const char* OperatorCommand(int symbolId) {
  switch (symbolId) {
    case 84: return "\\bigcap";
    case 86: return "\\bigcup";
    case 87: return "\\bigodot";
    case 88: return "\\bigoplus";
    case 89: return "\\bigotimes";
    case 90: return "\\bigsqcup";
    case 94: return "\\biguplus";
    case 95: return "\\bigvee";
    case 96: return "\\bigwedge";
    case 145: return "\\coprod";
    case 389: return "\\prod";
    case 450: return "\\sum";
    default: return "";
  }
}

}  // namespace

std::string CMlSum::GenerateLatex(const st_export_param_ltx& param) {
  const std::string body = BracedPart(m_pBodyBox, param);
  const std::string op = OperatorCommand(m_iOperatorSymbol);
  const bool fullMode = IsFullMode(param);
  std::string text;
  switch (m_iTemplateNumber) {
    case EQTEMP_op_box: text = op + body; break;
    case EQTEMP_op_sub_box: text = "\\mathop{" + op + "}\\nolimits_" + BracedPart(m_pLowerBox, param) + body; break;
    case EQTEMP_op_sub_super_box: {
      const std::string lower = BracedPart(m_pLowerBox, param);
      text = "\\mathop{" + op + "}\\nolimits_" + lower + "\\nolimits^" + BracedPart(m_pUpperBox, param) + body;
      break;
    }
    case EQTEMP_op_under_box: {
      const std::string lower = BracedPart(m_pLowerBox, param);
      text = fullMode ? "\\mathop{" + op + "}\\limits_" + lower + body : "\\underset" + lower + "{" + op + "}" + body;
      break;
    }
    case EQTEMP_op_under_over_box: {
      const std::string lower = BracedPart(m_pLowerBox, param);
      const std::string upper = BracedPart(m_pUpperBox, param);
      text = fullMode ? "\\mathop{" + op + "}\\limits_" + lower + "\\limits^" + upper + body
                      : "\\underset" + lower + "{\\overset" + upper + "{" + op + "}}" + body;
      break;
    }
    default: break;
  }
  return GenarateLatexAttribute(text, param);
}
