// Fences: the two sides around the content; a missing side is the invisible
// bracket "{:" or ":}".
#include "MathMLConvert/asciimath/AsciiMathWriting.h"
#include "MathMLConvert/tree/CMlFence.h"
#include "foundation/QxfFormatNumbers.h"

std::string CMlFence::GetAsciiMathFenceString(int shape, const st_export_param_asciimath&) {
  switch (shape) {
    case EQVAR_lparen: return "(";
    case EQVAR_rparen: return ")";
    case EQVAR_lbracket:
    case EQVAR_lbbracket:
    case EQVAR_lopenbracket:
    case EQVAR_ulcorner:
    case EQVAR_llcorner:
    case EQVAR_ullcorner: return "[";
    case EQVAR_rbracket:
    case EQVAR_rbbracket:
    case EQVAR_ropenbracket:
    case EQVAR_urcorner:
    case EQVAR_lrcorner:
    case EQVAR_ulrcorner: return "]";
    case EQVAR_lbrace: return "{";
    case EQVAR_rbrace: return "}";
    case EQVAR_langle: return "langle";
    case EQVAR_rangle: return "rangle";
    case EQVAR_lfloor: return "lfloor";
    case EQVAR_rfloor: return "rfloor";
    case EQVAR_lceil: return "lceiling";
    case EQVAR_rceil: return "rceiling";
    // AsciiMath has one bar; double and triple lines fall back to it.
    case EQVAR_vline:
    case EQVAR_vertical_double_line:
    case EQVAR_vertical_triple_line: return "|";
    default: return "";
  }
}

std::string CMlFence::GenerateAsciiMath(const st_export_param_asciimath& param) {
  const bool leftOnly = m_iTemplateNumber == EQTEMP_left;
  const bool rightOnly = m_iTemplateNumber == EQTEMP_right;
  const bool neither = m_iTemplateNumber > EQTEMP_right;
  const std::string opening = rightOnly || neither ? "{:" : GetAsciiMathFenceString(m_iLeftShape, param);
  const std::string closing = leftOnly || neither ? ":}" : GetAsciiMathFenceString(m_iRightShape, param);
  if (opening.empty() || closing.empty()) {
    vorne::asciimath::WarnNotConverted("fence");
    return "";
  }
  return opening + m_pContentBox->GenerateAsciiMath(param) + closing;
}
