// Constructs AsciiMath cannot draw at all: frames, strikes, wide accents and
// labelled horizontal braces. They vanish with one warning naming them;
// their content is not written, so it adds no warnings of its own.
#include "MathMLConvert/asciimath/AsciiMathWriting.h"
#include "MathMLConvert/tree/CMlTempBox.h"
#include "MathMLConvert/tree/CMlThrough.h"
#include "MathMLConvert/tree/CMlUpperLowerHorizontal.h"
#include "MathMLConvert/tree/CMlWide.h"

using vorne::asciimath::WarnNotConverted;

namespace {

std::string Refuse(const std::string& detail) {
  if (!detail.empty()) WarnNotConverted(detail);
  return "";
}

}  // namespace

std::string CMlTempBox::GenerateAsciiMath(const st_export_param_asciimath&) { return Refuse("Frame box"); }

std::string CMlThrough::GenerateAsciiMath(const st_export_param_asciimath&) {
  return Refuse(vorne::asciimath::StrikeDetail(m_iStrikeShape));
}

std::string CMlWide::GenerateAsciiMath(const st_export_param_asciimath&) {
  return Refuse(vorne::asciimath::WideDetail(m_iWideAccentId));
}

std::string CMlUpperLowerHorizontal::GenerateAsciiMath(const st_export_param_asciimath&) {
  return Refuse(vorne::asciimath::HorizontalBraceDetail(m_iTemplateNumber, m_iShape));
}
