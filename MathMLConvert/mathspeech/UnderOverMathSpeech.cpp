// Arrows, braces, brackets and bars under or over a base, as under- and
// overscripts.
#include "MathMLConvert/asciimath/AsciiMathWriting.h"
#include "MathMLConvert/mathspeech/MathSpeechWriting.h"
#include "MathMLConvert/tree/CMlUnderOver.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

std::string ArrowWord(int shape) {
  switch (shape) {
    case EQVAR_leftarrow: return "left arrow";
    case EQVAR_rightarrow: return "right arrow";
    case EQVAR_leftrightarrow: return "right left arrow";
    default: return "";
  }
}

// The mark's word, or empty with the detail of the warning.
std::string MarkWord(int templateNumber, int shape, std::string& refusal) {
  // clang-format off
  switch (templateNumber) {
    case EQTEMP_underarrow:
      if (shape == EQVAR_left_harpoon_down) refusal = "under left down harpoon";
      if (shape == EQVAR_right_harpoon_down) refusal = "under right down harpoon";
      return refusal.empty() ? ArrowWord(shape) : "";
    case EQTEMP_overarrow:
      if (shape == EQVAR_left_harpoon_up) refusal = "over left harpoon up";
      if (shape == EQVAR_right_harpoon_up) refusal = "over right harpoon up";
      return refusal.empty() ? ArrowWord(shape) : "";
    case EQTEMP_under:
      switch (shape) {
        case EQVAR_underbrace:
        case EQVAR_underbracket:
        case EQVAR_underparen: return vorne::mathspeech::StretchedBracketWord(shape);
        case EQVAR_hline: return "bar";
        case EQVAR_horizontal_double_line: refusal = "under double line"; return "";
        default: return "";
      }
    default:
      switch (shape) {
        case EQVAR_overbrace:
        case EQVAR_overbracket:
        case EQVAR_overparen: return vorne::mathspeech::StretchedBracketWord(shape);
        case EQVAR_hline: return "bar";
        case EQVAR_overtilde: return "tilda";
        case EQVAR_overhat: return "hat";
        case EQVAR_horizontal_double_line: refusal = "over double line"; return "";
        default: return "";
      }
  }
  // clang-format on
}

}  // namespace

std::string CMlUnderOver::GenerateMathSpeech(const st_export_param_mathspeech& param) {
  if (m_iTemplateNumber < EQTEMP_underarrow || m_iTemplateNumber > EQTEMP_over) return "";
  const std::string base = m_pContentBox->GenerateMathSpeech(param);
  std::string refusal;
  const std::string word = MarkWord(m_iTemplateNumber, m_iShape, refusal);
  if (word.empty()) {
    vorne::asciimath::WarnNotConverted(refusal.empty() ? vorne::asciimath::DecorationClassDetail(m_iShape) : refusal);
    return "";
  }
  const bool under = m_iTemplateNumber == EQTEMP_underarrow || m_iTemplateNumber == EQTEMP_under;
  return vorne::mathspeech::UnderOverScript(base, AddDash(word, param, 0), under, param);
}
