// Fences: four matched pairs are the service's functions (Floor[...] and the
// like); other fences are written as their sides, a missing side as a blank.
#include "MathMLConvert/asciimath/AsciiMathWriting.h"
#include "MathMLConvert/tree/CMlFence.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

// The function a matched pair of sides stands for; empty when none.
std::string PairFunction(int left, int right) {
  if (left == EQVAR_langle && right == EQVAR_rangle) return "AngleBracket[";
  if (left == EQVAR_lfloor && right == EQVAR_rfloor) return "Floor[";
  if (left == EQVAR_lceil && right == EQVAR_rceil) return "Ceiling[";
  if (left == EQVAR_vertical_double_line && right == EQVAR_vertical_double_line) return "DoubleBracketingBar[";
  return "";
}

}  // namespace

std::string CMlFence::GetWolframAlphaFenceString(int shape, const st_export_param_asciimath&) {
  switch (shape) {
    case EQVAR_lparen: return "(";
    case EQVAR_rparen: return ")";
    case EQVAR_lbracket:
    case EQVAR_lopenbracket:
    case EQVAR_ulcorner:
    case EQVAR_llcorner:
    case EQVAR_ullcorner: return "[";
    case EQVAR_rbracket:
    case EQVAR_ropenbracket:
    case EQVAR_urcorner:
    case EQVAR_lrcorner:
    case EQVAR_ulrcorner: return "]";
    case EQVAR_lbrace: return "{";
    case EQVAR_rbrace: return "}";
    case EQVAR_langle: return "\\[LeftAngleBracket]";
    case EQVAR_rangle: return "\\[RightAngleBracket]";
    case EQVAR_lfloor: return "\\[LeftFloor]";
    case EQVAR_rfloor: return "\\[RightFloor]";
    case EQVAR_lceil: return "\\[LeftCeiling]";
    case EQVAR_rceil: return "\\[RightCeiling]";
    case EQVAR_vline: return "|";
    case EQVAR_vertical_double_line: return "\\[DoubleVerticalBar]";
    case EQVAR_lbbracket: return "\\[LeftDoubleBracket]";
    case EQVAR_rbbracket: return "\\[RightDoubleBracket]";
    default: return "";
  }
}

std::string CMlFence::GenerateWolframAlpha(const st_export_param_asciimath& param) {
  const std::string content = m_pContentBox->GenerateWolframAlpha(param);
  const std::string function = PairFunction(m_iLeftShape, m_iRightShape);
  if (!function.empty()) return function + content + "]";
  const bool hasLeft = m_iTemplateNumber <= EQTEMP_left;
  const bool hasRight = m_iTemplateNumber == EQTEMP_left_right || m_iTemplateNumber == EQTEMP_right;
  const std::string opening = hasLeft ? GetWolframAlphaFenceString(m_iLeftShape, param) : " ";
  const std::string closing = hasRight ? GetWolframAlphaFenceString(m_iRightShape, param) : " ";
  if (opening.empty() || closing.empty()) {
    vorne::asciimath::WarnNotConverted("fence");
    return "";
  }
  return opening + content + closing;
}
