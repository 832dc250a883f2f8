// Wide accents over their content.
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tree/CMlWide.h"

using namespace vorne::latex;

namespace {
constexpr int kWideHat = 523;
constexpr int kWideTilde = 524;
constexpr int kWideTriangle = 525;
}  // namespace

std::string CMlWide::GenerateLatex(const st_export_param_ltx& param) {
  const std::string content = BracedPart(m_pContentBox, param);
  std::string text;
  if (m_iWideAccentId == kWideHat) text = "\\widehat" + content;
  // LaTeX has the wide tilde as well; leaving it out would lose the content.
  if (m_iWideAccentId == kWideTilde) text = "\\widetilde" + content;
  if (m_iWideAccentId == kWideTriangle) text = "\\stackrel\\bigtriangleup" + content;
  return GenarateLatexAttribute(text, param);
}
