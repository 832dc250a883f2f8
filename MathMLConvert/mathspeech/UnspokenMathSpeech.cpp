// Constructs without a spoken form, and strikes: only a slash through a box
// is spoken ("crossout"). Frames, other strikes and wide accents are spoken
// as their content alone, with a warning naming them.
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
  return RefuseSpeech(vorne::asciimath::StrikeDetail(m_iStrikeShape)) + content;
}

std::string CMlMid::GenerateMathSpeech(const st_export_param_mathspeech&) { return RefuseSpeech("mid"); }

std::string CMlTempBox::GenerateMathSpeech(const st_export_param_mathspeech& param) {
  return RefuseSpeech("Frame box") + m_pContentBox->GenerateMathSpeech(param);
}

std::string CMlLongArrow::GenerateMathSpeech(const st_export_param_mathspeech&) { return RefuseSpeech("long arrow"); }

std::string CMlWide::GenerateMathSpeech(const st_export_param_mathspeech& param) {
  return RefuseSpeech(vorne::asciimath::WideDetail(m_iWideAccentId)) + m_pContentBox->GenerateMathSpeech(param);
}

// Spoken math has no labelled brace: a brace, bracket or parenthesis is
// spoken as the mark over or under the base, and the label over or under
// that, as its nearest form; another shape leaves the label alone over or
// under the base. The warning says the construct was not kept as it is.
std::string CMlUpperLowerHorizontal::GenerateMathSpeech(const st_export_param_mathspeech& param) {
  vorne::asciimath::WarnNotConverted(vorne::asciimath::HorizontalBraceDetail(m_iTemplateNumber, m_iShape));
  const bool under = m_iTemplateNumber != EQTEMP_upper_horizontal;
  std::string spoken = m_pBaseBox->GenerateMathSpeech(param);
  const std::string word = vorne::mathspeech::StretchedBracketWord(m_iShape);
  if (!word.empty()) spoken = vorne::mathspeech::UnderOverScript(spoken, AddDash(word, param, 0), under, param);
  const std::string label = m_pLabelBox->GenerateMathSpeech(param);
  if (label.find_first_not_of(' ') == std::string::npos) return spoken;
  return vorne::mathspeech::UnderOverScript(spoken, label, under, param);
}
