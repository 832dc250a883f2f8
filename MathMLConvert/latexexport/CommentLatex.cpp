// Comments of the source reach LaTeX as comment lines.
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tree/CMlComment.h"

std::string CMlComment::GenerateLatex(const st_export_param_ltx& param) {
  return vorne::latex::CommentLines("%", m_strText, vorne::latex::LineEnd(param));
}
