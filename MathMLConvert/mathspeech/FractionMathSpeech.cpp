// Fractions and long divisions.
#include "MathMLConvert/asciimath/AsciiMathWriting.h"
#include "MathMLConvert/mathspeech/MathSpeechWriting.h"
#include "MathMLConvert/tree/CMlFraction.h"
#include "foundation/QxfFormatNumbers.h"

using vorne::mathspeech::Close;

std::string CMlFraction::GenerateMathSpeech(const st_export_param_mathspeech& param) {
  const std::string numerator = m_pNumeBox->GenerateMathSpeech(param);
  const std::string denominator =
      !IsDivisionTemplate(m_iTemplateNumber) && m_pDenoBox ? m_pDenoBox->GenerateMathSpeech(param) : "";
  switch (m_iTemplateNumber) {
    case EQTEMP_vertical_fraction:
    case EQTEMP_script_vertical_fraction:
      return AddDash("fraction", param, 2) + numerator + AddDash("over", param, 3) + denominator +
             Close("end fraction", param);
    case EQTEMP_diagonal_fraction:
    case EQTEMP_script_diagonal_fraction:
    case EQTEMP_slash_fraction: return numerator + AddDash("slash", param, 3) + denominator;
    case EQTEMP_division:
      return AddDash("vertical division", param, 2) + numerator + Close("end vertical division", param);
    case EQTEMP_division_quotient:
      return AddDash("vertical division", param, 2) + denominator + AddDash("with result", param, 3) + numerator +
             Close("end vertical division", param);
    default: vorne::asciimath::WarnNotConverted("fraction"); return "";
  }
}
