// Fractions: "n/d", slashed forms "n//d"; divisions have no AsciiMath form.
#include "MathMLConvert/asciimath/AsciiMathWriting.h"
#include "MathMLConvert/tree/CMlFraction.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

constexpr const char* kEmptyGroup = "{::}";

bool IsLoneBracket(const std::string& part) { return vorne::asciimath::LoneBracketQuoted(part) != part; }

// Slashed fractions keep their parts bare: AsciiMath's "//" already reads
// as one operator between two simple operands.
bool IsSlashed(int templateNumber) {
  return templateNumber == EQTEMP_diagonal_fraction || templateNumber == EQTEMP_script_diagonal_fraction ||
         templateNumber == EQTEMP_slash_fraction;
}

}  // namespace

std::string CMlFraction::GenerateAsciiMath(const st_export_param_asciimath& param) {
  const bool slashed = IsSlashed(m_iTemplateNumber);
  std::string numerator = m_pNumeBox->GenerateAsciiMath(param);
  if (!slashed) numerator = PutAsciiMathParenthesis(numerator);
  std::string denominator;
  if (!IsDivisionTemplate(m_iTemplateNumber) && m_pDenoBox) {
    denominator = m_pDenoBox->GenerateAsciiMath(param);
    if (!slashed) denominator = PutAsciiMathParenthesis(denominator);
  }
  // An empty part is the empty group, or the fraction would take the
  // element beside it as that part.
  if (numerator.empty()) numerator = kEmptyGroup;
  if (denominator.empty()) denominator = kEmptyGroup;
  // A bracket alone as a part pairs, in AsciiMath, with a bracket beyond
  // the fraction: the readers take another fraction.
  if (IsLoneBracket(numerator) || IsLoneBracket(denominator))
    vorne::asciimath::WarnNotConverted("fraction of a bracket");
  switch (m_iTemplateNumber) {
    case EQTEMP_vertical_fraction:
    case EQTEMP_script_vertical_fraction: return numerator + "/" + denominator;
    case EQTEMP_diagonal_fraction:
    case EQTEMP_script_diagonal_fraction:
    case EQTEMP_slash_fraction: return numerator + "//" + denominator;
    default: vorne::asciimath::WarnNotConverted("fraction"); return "";
  }
}
