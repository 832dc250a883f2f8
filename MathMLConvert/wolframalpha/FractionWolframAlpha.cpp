// Fractions: "n/d". Two fractions are read as derivative operators: d over
// dx becomes "d/dx", and the partial sign over the partial sign and x
// becomes the operator "D", which the row completes as "D[...]".
#include "MathMLConvert/asciimath/AsciiMathWriting.h"
#include "MathMLConvert/tree/CMlFraction.h"
#include "MathMLConvert/wolframalpha/WolframAlphaWords.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

// The written forms of the two derivative fractions, with the blanks that
// letters and symbols bring.
constexpr const char* kOrdinaryDerivative = "( d )/( dx )";
constexpr const char* kPartialDerivative = "( \\[PartialD] )/( \\[PartialD]  x )";

bool IsSlashedFraction(int templateNumber) {
  return templateNumber == EQTEMP_diagonal_fraction || templateNumber == EQTEMP_script_diagonal_fraction ||
         templateNumber == EQTEMP_slash_fraction;
}

}  // namespace

std::string CMlFraction::GenerateWolframAlpha(const st_export_param_asciimath& param) {
  const bool slashed = IsSlashedFraction(m_iTemplateNumber);
  std::string numerator = m_pNumeBox->GenerateWolframAlpha(param);
  if (!slashed) numerator = PutAsciiMathParenthesis(numerator);
  std::string denominator;
  if (!IsDivisionTemplate(m_iTemplateNumber) && m_pDenoBox) {
    denominator = m_pDenoBox->GenerateWolframAlpha(param);
    if (!slashed) denominator = PutAsciiMathParenthesis(denominator);
  }
  switch (m_iTemplateNumber) {
    case EQTEMP_vertical_fraction:
    case EQTEMP_script_vertical_fraction:
    case EQTEMP_diagonal_fraction:
    case EQTEMP_script_diagonal_fraction:
    case EQTEMP_slash_fraction: {
      const std::string text = numerator + "/" + denominator;
      if (text == kOrdinaryDerivative) return "d/dx";
      if (text == kPartialDerivative) return kWolframAlphaDerivativeOperator;
      return text;
    }
    default: vorne::asciimath::WarnNotConverted("fraction"); return "";
  }
}
