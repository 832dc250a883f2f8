// Strikes: a slash through one character is \not, a slash or a bar through
// a character struck by an accent is overlaid on it; other strikes, and
// strikes over whole expressions, have no LaTeX form (the packages this
// writer may use have no \cancel): their content is written alone, with a
// warning.
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tree/CMlThrough.h"
#include "foundation/QxfFormatNumbers.h"

using namespace vorne::latex;

namespace {

constexpr int kStrikeTemplate = -1;  // the strike is a template over an expression
constexpr int kShapeBackslash = 36;
constexpr int kShapeCross = 37;

// The subject a strike over an expression is reported by; null for a kind
// whose content is written without a word.
const char* StrikeSubject(int shape) {
  switch (shape) {
    case EQVAR_slash: return "slash through equation";
    case EQVAR_hline: return "horizontal through equation";
    case EQVAR_vline: return "vertical through equation";
    case kShapeVerticalDoubleLine: return "vertical double through equation";
    case kShapeHorizontalDoubleLine: return "horizontal double through equation";
    case kShapeBackslash: return "backslash through equation";
    case kShapeCross: return "cross through equation";
    default: return nullptr;
  }
}

}  // namespace

std::string CMlThrough::GenerateLatex(const st_export_param_ltx& param) {
  const std::string content = BracedPart(m_pContentBox, param);
  const char* subject = StrikeSubject(m_iStrikeShape);
  if (subject == nullptr) return GenarateLatexAttribute(content, param);
  // A slash through one character is LaTeX's own negation overstrike.
  if (m_iStrikeShape == EQVAR_slash && LoneStruckLeaf() != nullptr)
    return GenarateLatexAttribute("\\not" + content, param);
  const bool overlaid =
      m_iAccentCode != kStrikeTemplate && (m_iStrikeShape == EQVAR_slash || m_iStrikeShape == EQVAR_hline);
  if (!overlaid)
    return NotConverted(kMlWarnEquationNotConverted, subject, param) + GenarateLatexAttribute(content, param);
  // The math-only modes have no \rlap: negative spaces pull the content back.
  std::string text;
  if (m_iStrikeShape == EQVAR_slash)
    text = IsFullMode(param) ? "\\rlap{/}" + content : "\\diagup\\!\\!\\!\\!" + content;
  else
    text = IsFullMode(param) ? "\\rlap{--}" + content : "{-}\\!\\!\\!" + content;
  return GenarateLatexAttribute(text, param);
}
