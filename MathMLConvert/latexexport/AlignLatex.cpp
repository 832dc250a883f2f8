// Alignment marks have no LaTeX form of their own: a multi-line equation
// aligns at the cell separators that its lines hold.
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tree/CMlAlign.h"

using namespace vorne::latex;

std::string CMlAlign::GenerateLatex(const st_export_param_ltx& param) {
  if (!WantsWarningComments(param)) return "";
  return AppendLatexWarningComment(kMlWarnEquationNotConverted, "align", LineEnd(param));
}
