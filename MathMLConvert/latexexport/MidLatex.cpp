// The bar between the two parts inside a fence.
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tree/CMlMid.h"
#include "foundation/QxfFormatNumbers.h"

using namespace vorne::latex;

std::string CMlMid::GenerateLatex(const st_export_param_ltx& param) {
  const std::string left = BracedPart(m_pLeftBox, param);
  const std::string right = BracedPart(m_pRightBox, param);
  const char* bar = m_iSeparatorShape == kShapeVerticalDoubleLine ? "\\Vert"
                    : m_iSeparatorShape == EQVAR_vline            ? "\\vert"
                                                                  : "";
  return GenarateLatexAttribute(left + bar + right, param);
}
