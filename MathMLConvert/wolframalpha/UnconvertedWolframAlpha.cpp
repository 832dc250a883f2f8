// Constructs the query syntax cannot express: they vanish with one warning
// naming them, and their content is not written.
#include "MathMLConvert/asciimath/AsciiMathWriting.h"
#include "MathMLConvert/tree/CMlLongArrow.h"
#include "MathMLConvert/tree/CMlMid.h"
#include "MathMLConvert/tree/CMlTempBox.h"
#include "MathMLConvert/tree/CMlThrough.h"
#include "MathMLConvert/tree/CMlUpperLowerHorizontal.h"
#include "MathMLConvert/tree/CMlWide.h"

namespace {

std::string RefuseWolfram(const std::string& detail) {
  if (!detail.empty()) vorne::asciimath::WarnNotConverted(detail);
  return "";
}

}  // namespace

std::string CMlTempBox::GenerateWolframAlpha(const st_export_param_asciimath&) { return RefuseWolfram("Frame box"); }

std::string CMlMid::GenerateWolframAlpha(const st_export_param_asciimath&) { return RefuseWolfram("mid"); }

std::string CMlLongArrow::GenerateWolframAlpha(const st_export_param_asciimath&) { return RefuseWolfram("long arrow"); }

std::string CMlThrough::GenerateWolframAlpha(const st_export_param_asciimath&) {
  return RefuseWolfram(vorne::asciimath::StrikeDetail(m_iStrikeShape));
}

std::string CMlWide::GenerateWolframAlpha(const st_export_param_asciimath&) {
  return RefuseWolfram(vorne::asciimath::WideDetail(m_iWideAccentId));
}

std::string CMlUpperLowerHorizontal::GenerateWolframAlpha(const st_export_param_asciimath&) {
  return RefuseWolfram(vorne::asciimath::HorizontalBraceDetail(m_iTemplateNumber, m_iShape));
}
