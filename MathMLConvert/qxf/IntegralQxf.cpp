// Integrals: integrand, then the limits the template has, then the sign.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/qxf/QxfTemplateParts.h"
#include "MathMLConvert/tree/CMlIntegral.h"
#include "foundation/QxfFormatNumbers.h"

// Lists an integral's members in the order AppendQxfTemplate writes them: integrand, lower limit,
// upper limit, sign. The template number alone decides which limits appear, whatever the limit
// boxes hold.
QxfTemplateParts IntegralTemplateParts(const CMlIntegral& integral, const st_import_param& param) {
  const int kind = integral.m_iTemplateNumber;
  QxfTemplateParts parts;
  parts.kind = kind;
  parts.members.push_back(QxfTemplateMember{integral.m_pBodyBox, {}, ""});
  if (kind != EQTEMP_int_box) parts.members.push_back(QxfTemplateMember{integral.m_pLowerBox, {}, ""});
  // For example, EQTEMP_int_sub_super_box gets both limits, EQTEMP_int_box none, and a kind named
  // in neither test only the lower one.
  if (kind == EQTEMP_int_sub_super_box || kind == EQTEMP_int_under_over_box)
    parts.members.push_back(QxfTemplateMember{integral.m_pUpperBox, {}, ""});
  parts.members.push_back(QxfTemplateMember{
      nullptr, QxfNodeAttributeGroup(integral, param, kMlAttrModeConstruct, true),
      std::to_string(integral.m_iFirstSymbolParameter) + "," + std::to_string(integral.m_iSecondSymbolParameter),
      integral.m_bIntegralSymbol ? "\\I" : "\\V"});
  return parts;
}

void CMlIntegral::AppendQxf(std::string& out, const st_import_param& param) {
  AppendQxfTemplate(out, *this, IntegralTemplateParts(*this, param), param);
}
