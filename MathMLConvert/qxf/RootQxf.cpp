// Roots: radicand, the index when the template has one, then the radical.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/qxf/StretchyItem.h"
#include "MathMLConvert/tree/CMlRoot.h"
#include "foundation/QxfFormatNumbers.h"

std::string CMlRoot::GenerateQxf(const st_import_param& param) {
  const bool reversed = m_iTemplateNumber == EQTEMP_rsqrt || m_iTemplateNumber == EQTEMP_rroot_of;
  const bool hasIndex = m_iTemplateNumber == EQTEMP_root_of || m_iTemplateNumber == EQTEMP_rroot_of;
  std::string text =
      QxfTemplateHead(*this, param) + std::to_string(m_iTemplateNumber) + ", 0){" + m_pRadicandBox->GenerateQxf(param);
  if (hasIndex) text += m_pIndexBox->GenerateQxf(param);
  return text + QxfStretchyItem(*this, param, reversed ? EQVAR_rsqrt : EQVAR_sqrt) + "}";
}
