// Fences: the two sides around the content; a missing side is the invisible
// bracket "{:" or ":}". Brackets without an AsciiMath name are written as
// their own characters, which the reader knows as fence names too.
#include "MathMLConvert/asciimath/AsciiMathWriting.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlFence.h"
#include "foundation/QxfFormatNumbers.h"
#include "platform/text/Utf8.h"

namespace {

// The shape's own character, for brackets AsciiMath has no name for: its
// nearest bracket would read as another one ("[" for a white bracket, "|"
// for a double bar). Shapes without a character fall back to that bracket.
std::string ShapeCharacter(int shape, const char* fallback) {
  const std::uint32_t code = CMlEntities::GetVariableCodePoint(shape);
  if (code == 0) return fallback;
  std::string text;
  vorne::AppendUtf8(text, static_cast<char32_t>(code));
  return text;
}

}  // namespace

std::string CMlFence::GetAsciiMathFenceString(int shape, const st_export_param_asciimath&) {
  switch (shape) {
    case EQVAR_lbbracket:
    case EQVAR_lopenbracket:
    case EQVAR_ulcorner:
    case EQVAR_llcorner:
    case EQVAR_ullcorner: return ShapeCharacter(shape, "[");
    case EQVAR_rbbracket:
    case EQVAR_ropenbracket:
    case EQVAR_urcorner:
    case EQVAR_lrcorner:
    case EQVAR_ulrcorner: return ShapeCharacter(shape, "]");
    case EQVAR_vertical_double_line: return ShapeCharacter(shape, "|");
    case EQVAR_lparen: return "(";
    case EQVAR_rparen: return ")";
    case EQVAR_lbracket: return "[";
    case EQVAR_rbracket: return "]";
    case EQVAR_lbrace: return "{";
    case EQVAR_rbrace: return "}";
    case EQVAR_langle: return "langle";
    case EQVAR_rangle: return "rangle";
    case EQVAR_lfloor: return "lfloor";
    case EQVAR_rfloor: return "rfloor";
    case EQVAR_lceil: return "lceiling";
    case EQVAR_rceil: return "rceiling";
    // AsciiMath has one bar; the triple line, which the program's MathML
    // draws as one bar too, falls back to it.
    case EQVAR_vline:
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
