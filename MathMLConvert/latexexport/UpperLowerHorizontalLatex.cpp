// Horizontal braces above or below a content, with a label beyond them.
// LaTeX (with the packages this writer may use) draws only the curly brace:
// a bracket or a parenthesis is written as the brace, its nearest form, and
// any other shape as the label set over or under the content alone, each
// with a warning; the content and the label are never lost.
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tree/CMlUpperLowerHorizontal.h"
#include "foundation/QxfFormatNumbers.h"

using namespace vorne::latex;

namespace {

// The content under a brace (`brace` the command, empty for none) with the
// label over it or under it. The full modes take the label as a limit of
// the braced content; the math-only modes set it with \overset, which
// every renderer of theirs knows.
std::string LabelledBrace(const std::string& brace, const std::string& content, const std::string& label, bool over,
                          bool fullMode) {
  const std::string braced = "{" + brace + content + "}";
  if (fullMode) return "\\mathop" + braced + "\\limits" + (over ? "^" : "_") + label;
  return (over ? "\\overset" : "\\underset") + label + braced;
}

// How a shape is written on its side: the warning's subject (none for the
// brace itself) and whether it is drawn as the brace.
struct ShapeForm {
  std::string subject;
  bool asBrace;
};

ShapeForm FormOfShape(bool over, int shape) {
  if (shape == (over ? kShapeOverBrace : kShapeUnderBrace)) return {"", true};
  if (shape == (over ? kShapeOverBracket : kShapeUnderBracket))
    return {over ? "horizontal over bracket" : "horizontal under bracket", true};
  if (shape == (over ? kShapeOverParen : kShapeUnderParen))
    return {over ? "horizontal over parentheses" : "horizontal under parentheses", true};
  return {VariableLabel(shape), false};
}

}  // namespace

std::string CMlUpperLowerHorizontal::GenerateLatex(const st_export_param_ltx& param) {
  const std::string content = BracedPart(m_pBaseBox, param);
  const std::string label = BracedPart(m_pLabelBox, param);
  const bool over = m_iTemplateNumber == EQTEMP_upper_horizontal;
  const ShapeForm form = FormOfShape(over, m_iShape);
  const std::string said = form.subject.empty() ? "" : NotConverted(kMlWarnEquationNotConverted, form.subject, param);
  const std::string brace = !form.asBrace ? "" : over ? "\\overbrace" : "\\underbrace";
  return said + GenarateLatexAttribute(LabelledBrace(brace, content, label, over, IsFullMode(param)), param);
}
