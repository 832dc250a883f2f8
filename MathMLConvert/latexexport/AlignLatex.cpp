// An alignment mark standing in a line of a multi-line equation is the cell
// separator there; anywhere else LaTeX has no form for it.
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tree/CMlAlign.h"

using namespace vorne::latex;

std::string CMlAlign::GenerateLatex(const st_export_param_ltx& param) {
  // A mark that ends its line setting the last cell flush right is the
  // reader's own for a last cell in a flush-right column: no cell follows.
  if (CutsLine()) return m_bFlushRightBefore && IsLastInLine() ? "" : "&";
  if (!WantsWarningComments(param)) return "";
  return AppendLatexWarningComment(kMlWarnEquationNotConverted, "align", LineEnd(param));
}
