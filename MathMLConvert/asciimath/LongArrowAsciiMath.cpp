// Long arrows: only an arrow with text above has a form, "stackrel(t)(rarr)".
#include "MathMLConvert/asciimath/AsciiMathWriting.h"
#include "MathMLConvert/tree/CMlLongArrow.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

std::string ArrowName(int shape) {
  switch (shape) {
    case EQVAR_leftarrow: return "(larr)";
    case EQVAR_rightarrow: return "(rarr)";
    case EQVAR_leftrightarrow: return "(harr)";
    default: return "";
  }
}

}  // namespace

std::string CMlLongArrow::GenerateAsciiMath(const st_export_param_asciimath& param) {
  if (m_iTemplateNumber != EQTEMP_longarrow_over) {
    if (m_iTemplateNumber == EQTEMP_longarrow_under_over || m_iTemplateNumber == EQTEMP_longarrow_under)
      vorne::asciimath::WarnNotConverted("long arrow");
    return "";
  }
  const std::string upper = PutAsciiMathParenthesis(m_pUpperBox->GenerateAsciiMath(param));
  const std::string arrow = ArrowName(m_iShape);
  if (arrow.empty()) {
    vorne::asciimath::WarnNotConverted("long arrow");
    return "";
  }
  return "stackrel" + upper + arrow;
}
