// Fences: "open", the sides by name, the content and the closing clause.
#include "MathMLConvert/asciimath/AsciiMathWriting.h"
#include "MathMLConvert/mathspeech/MathSpeechWriting.h"
#include "MathMLConvert/tree/CMlFence.h"
#include "foundation/QxfFormatNumbers.h"

std::string CMlFence::GetMathSpeechFenceString(int shape, const st_export_param_mathspeech&) {
  switch (shape) {
    case EQVAR_lparen: return "left parenthesis";
    case EQVAR_rparen: return "right parenthesis";
    // Floors, ceilings, open brackets and corners are spoken as brackets.
    case EQVAR_lbracket:
    case EQVAR_lfloor:
    case EQVAR_lceil:
    case EQVAR_lopenbracket:
    case EQVAR_ulcorner:
    case EQVAR_llcorner:
    case EQVAR_ullcorner: return "left bracket";
    case EQVAR_rbracket:
    case EQVAR_rfloor:
    case EQVAR_rceil:
    case EQVAR_ropenbracket:
    case EQVAR_urcorner:
    case EQVAR_lrcorner:
    case EQVAR_ulrcorner: return "right bracket";
    case EQVAR_lbrace: return "left brace";
    case EQVAR_rbrace: return "right brace";
    case EQVAR_langle: return "left anglebracket";
    case EQVAR_rangle: return "right anglebracket";
    case EQVAR_vline: return "vertical line";
    case EQVAR_vertical_double_line: return "double vertical line";
    case EQVAR_vertical_triple_line: return "triple vertical line";
    case EQVAR_lbbracket: return "left barred bracket";
    case EQVAR_rbbracket: return "right barred bracket";
    default: return "";
  }
}

std::string CMlFence::GenerateMathSpeech(const st_export_param_mathspeech& param) {
  std::string left;
  if (m_iTemplateNumber <= EQTEMP_left) {
    const std::string phrase = GetMathSpeechFenceString(m_iLeftShape, param);
    if (phrase.empty()) {
      vorne::asciimath::WarnNotConverted("fence");
      return "";
    }
    left = AddDash(phrase, param, 2);
  }
  std::string right;
  if (m_iTemplateNumber == EQTEMP_left_right || m_iTemplateNumber == EQTEMP_right) {
    const std::string phrase = GetMathSpeechFenceString(m_iRightShape, param);
    if (phrase.empty()) {
      vorne::asciimath::WarnNotConverted("fence");
      return "";
    }
    right = AddDash(phrase, param, 1);
  }
  return AddDash("open", param, 2) + left + m_pContentBox->GenerateMathSpeech(param) + right +
         vorne::mathspeech::Close("close", param);
}
