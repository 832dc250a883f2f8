// Arrows under and over a base as UnderScript and OverScript forms; lines,
// braces and the like over or under a base have no query form.
#include "MathMLConvert/asciimath/AsciiMathWriting.h"
#include "MathMLConvert/tree/CMlUnderOver.h"
#include "foundation/QxfFormatNumbers.h"

using vorne::asciimath::DecorationClassDetail;
using vorne::asciimath::WarnNotConverted;

namespace {

std::string WolframUnderArrow(int shape) {
  switch (shape) {
    case EQVAR_leftarrow: return "\\[LeftArrow]";
    case EQVAR_rightarrow: return "\\[RightArrow]";
    case EQVAR_leftrightarrow: return "\\[LeftRightArrow]";
    case EQVAR_left_harpoon_down: return "\\[DownLeftVector]";
    case EQVAR_right_harpoon_down: return "\\[DownRightVector]";
    default: return "";
  }
}

std::string WolframOverArrow(int shape) {
  switch (shape) {
    case EQVAR_leftarrow: return "\\[LeftArrow]";
    case EQVAR_rightarrow: return "\\[RightArrow]";
    case EQVAR_leftrightarrow: return "\\[LeftRightArrow]";
    case EQVAR_left_harpoon_up: return "\\[LeftVector]";
    case EQVAR_right_harpoon_up: return "\\[RightVector]";
    default: return "";
  }
}

std::string UnderDetail(int shape) {
  switch (shape) {
    case EQVAR_underbrace: return "under brace";
    case EQVAR_underbracket: return "under bracket";
    case EQVAR_underparen: return "under parenthesis";
    case EQVAR_hline: return "under line";
    case EQVAR_horizontal_double_line: return "under double line";
    default: return DecorationClassDetail(shape);
  }
}

std::string OverDetail(int shape) {
  switch (shape) {
    case EQVAR_overbrace: return "over brace";
    case EQVAR_overbracket: return "over bracket";
    case EQVAR_overparen: return "over parentheses";
    case EQVAR_hline: return "over line";
    case EQVAR_horizontal_double_line: return "over double line";
    case EQVAR_overtilde: return "over tilde";
    case EQVAR_overhat: return "over hat";
    default: return DecorationClassDetail(shape);
  }
}

// An arrow the service has no character for still writes the form, with an
// empty mark, and a warning.
std::string ArrowScript(const char* form, const std::string& base, const std::string& arrow, int shape) {
  if (arrow.empty()) WarnNotConverted(DecorationClassDetail(shape));
  return std::string(form) + "[" + base + "," + arrow + "]";
}

}  // namespace

std::string CMlUnderOver::GenerateWolframAlpha(const st_export_param_asciimath& param) {
  const std::string content = m_pContentBox->GenerateWolframAlpha(param);
  // clang-format off
  switch (m_iTemplateNumber) {
    case EQTEMP_underarrow: return ArrowScript("UnderScript", TrimString(content), WolframUnderArrow(m_iShape), m_iShape);
    case EQTEMP_overarrow: return ArrowScript("OverScript", TrimString(content), WolframOverArrow(m_iShape), m_iShape);
    case EQTEMP_under: WarnNotConverted(UnderDetail(m_iShape)); return "";
    case EQTEMP_over: WarnNotConverted(OverDetail(m_iShape)); return "";
    default: return "";
  }
  // clang-format on
}
