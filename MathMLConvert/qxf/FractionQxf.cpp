// Fractions, divisions and build-relation: the boxes bottom-up for the
// vertical forms, then the bar or sign.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/tree/CMlFraction.h"
#include "foundation/QxfFormatNumbers.h"

namespace {
// The sign a template draws when the node names none.
int DefaultSign(int templateNumber) {
  switch (templateNumber) {
    case EQTEMP_vertical_fraction:
    case EQTEMP_script_vertical_fraction: return EQVAR_hline;
    case EQTEMP_diagonal_fraction:
    case EQTEMP_script_diagonal_fraction:
    case EQTEMP_slash_fraction: return EQVAR_slash;
    case EQTEMP_division:
    case EQTEMP_division_quotient: return EQVAR_division;
    case EQTEMP_rdivision:
    case EQTEMP_rdivision_quotient: return EQVAR_rdivision;
    case EQTEMP_angle_division: return EQVAR_angle_division_fixed;
    default: return -1;
  }
}

bool IsSideBySide(int templateNumber) {
  return templateNumber == EQTEMP_diagonal_fraction || templateNumber == EQTEMP_script_diagonal_fraction ||
         templateNumber == EQTEMP_slash_fraction;
}
}  // namespace

std::string CMlFraction::GenerateQxf(const st_import_param& param) {
  const int sign = m_iShape == -1 ? DefaultSign(m_iTemplateNumber) : m_iShape;
  const std::string numerator = m_pNumeBox->GenerateQxf(param);
  const std::string denominator = m_pDenoBox ? m_pDenoBox->GenerateQxf(param) : "";

  std::string text = QxfTemplateHead(*this, param) + std::to_string(m_iTemplateNumber) + "){";
  if (IsSideBySide(m_iTemplateNumber)) {
    text += numerator + denominator;
  } else if (m_iTemplateNumber == EQTEMP_buildrel) {
    text += IsMacFrom(param, qxf::kMacBuildRelationDenominatorFirstFrom) ? denominator + numerator
                                                                         : numerator + denominator;
  } else {
    text += denominator + numerator;
  }
  if (m_iTemplateNumber == EQTEMP_buildrel) return text + "}";
  return text + "\\V" + GenerateQxfAttribute(param, kMlAttrModeConstruct, true) + "(" + std::to_string(sign) + ")}";
}
