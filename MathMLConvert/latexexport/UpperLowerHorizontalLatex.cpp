// Horizontal braces above or below a content, with a label beyond them.
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tree/CMlUpperLowerHorizontal.h"
#include "foundation/QxfFormatNumbers.h"

using namespace vorne::latex;

std::string CMlUpperLowerHorizontal::GenerateLatex(const st_export_param_ltx& param) {
  const std::string content = BracedPart(m_pBaseBox, param);
  const std::string label = BracedPart(m_pLabelBox, param);
  const bool fullMode = IsFullMode(param);
  if (m_iTemplateNumber == EQTEMP_upper_horizontal) {
    switch (m_iShape) {
      case kShapeOverBrace:
        return GenarateLatexAttribute(fullMode ? "\\mathop{\\overbrace" + content + "}\\limits^" + label
                                               : "\\overset" + label + "{\\overbrace" + content + "}",
                                      param);
      case kShapeOverBracket: return NotConverted(kMlWarnEquationNotConverted, "horizontal over bracket", param);
      case kShapeOverParen: return NotConverted(kMlWarnEquationNotConverted, "horizontal over parentheses", param);
      default: return NotConverted(kMlWarnEquationNotConverted, VariableLabel(m_iShape), param);
    }
  }
  switch (m_iShape) {
    case kShapeUnderBrace:
      return GenarateLatexAttribute(fullMode ? "\\mathop{\\underbrace" + content + "}\\limits_" + label
                                             : "\\underset" + label + "{\\underbrace" + content + "}",
                                    param);
    case kShapeUnderBracket: return NotConverted(kMlWarnEquationNotConverted, "horizontal under bracket", param);
    case kShapeUnderParen: return NotConverted(kMlWarnEquationNotConverted, "horizontal under parentheses", param);
    default: return NotConverted(kMlWarnEquationNotConverted, VariableLabel(m_iShape), param);
  }
}
