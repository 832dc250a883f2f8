// Integrals: integrand, then the limits the template has, then the sign.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/tree/CMlIntegral.h"
#include "foundation/QxfFormatNumbers.h"

std::string CMlIntegral::GenerateQxf(const st_import_param& param) {
  std::string text =
      QxfTemplateHead(*this, param) + std::to_string(m_iTemplateNumber) + "){" + m_pBodyBox->GenerateQxf(param);
  if (m_iTemplateNumber != EQTEMP_int_box) text += m_pLowerBox->GenerateQxf(param);
  if (m_iTemplateNumber == EQTEMP_int_sub_super_box || m_iTemplateNumber == EQTEMP_int_under_over_box)
    text += m_pUpperBox->GenerateQxf(param);
  text += m_bIntegralSymbol ? "\\I" : "\\V";
  return text + GenerateQxfAttribute(param, kMlAttrModeConstruct, true) + "(" +
         std::to_string(m_iFirstSymbolParameter) + "," + std::to_string(m_iSecondSymbolParameter) + ")}";
}
