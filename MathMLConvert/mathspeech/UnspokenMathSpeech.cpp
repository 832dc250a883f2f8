// Constructs without a spoken form, and strikes: only a slash through a box
// is spoken ("crossout").
#include "MathMLConvert/asciimath/AsciiMathWriting.h"
#include "MathMLConvert/mathspeech/MathSpeechWriting.h"
#include "MathMLConvert/tree/CMlLongArrow.h"
#include "MathMLConvert/tree/CMlMid.h"
#include "MathMLConvert/tree/CMlTempBox.h"
#include "MathMLConvert/tree/CMlThrough.h"
#include "MathMLConvert/tree/CMlUpperLowerHorizontal.h"
#include "MathMLConvert/tree/CMlWide.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

std::string RefuseSpeech(const std::string& detail) {
  if (!detail.empty()) vorne::asciimath::WarnNotConverted(detail);
  return "";
}

}  // namespace

std::string CMlThrough::GenerateMathSpeech(const st_export_param_mathspeech& param) {
  const std::string content = m_pContentBox->GenerateMathSpeech(param);
  if (m_iStrikeShape == EQVAR_slash)
    return AddDash("crossout", param, 2) + content + vorne::mathspeech::Close("end crossout", param);
  return RefuseSpeech(vorne::asciimath::StrikeDetail(m_iStrikeShape));
}

std::string CMlMid::GenerateMathSpeech(const st_export_param_mathspeech&) { return RefuseSpeech("mid"); }

std::string CMlTempBox::GenerateMathSpeech(const st_export_param_mathspeech&) { return RefuseSpeech("Frame box"); }

std::string CMlLongArrow::GenerateMathSpeech(const st_export_param_mathspeech&) { return RefuseSpeech("long arrow"); }

std::string CMlWide::GenerateMathSpeech(const st_export_param_mathspeech&) {
  return RefuseSpeech(vorne::asciimath::WideDetail(m_iWideAccentId));
}

std::string CMlUpperLowerHorizontal::GenerateMathSpeech(const st_export_param_mathspeech&) {
  return RefuseSpeech(vorne::asciimath::HorizontalBraceDetail(m_iTemplateNumber, m_iShape));
}
