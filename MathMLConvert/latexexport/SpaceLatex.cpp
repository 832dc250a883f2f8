// Spaces: the LaTeX or, in the math-only modes, the wiki text of the table.
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tree/CMlSpace.h"

std::string CMlSpace::GenerateLatex(const st_export_param_ltx& param) {
  return vorne::latex::IsFullMode(param) ? GetLatexSpace(m_iKind) : GetWikiSpace(m_iKind);
}
