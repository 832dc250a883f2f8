// Roots: radicand, the index when the template has one, then the radical.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/qxf/StretchyItem.h"
#include "MathMLConvert/tree/CMlRoot.h"
#include "MathMLConvert/tree/TemplateNumbers.h"

std::string CMlRoot::GenerateQxf(const st_import_param& param) {
  const bool reversed = m_iTemplateNumber == kTemplateReverseSqrt || m_iTemplateNumber == kTemplateReverseRootOf;
  const bool hasIndex = m_iTemplateNumber == kTemplateRootOf || m_iTemplateNumber == kTemplateReverseRootOf;
  std::string text =
      QxfTemplateHead(*this, param) + std::to_string(m_iTemplateNumber) + ", 0){" + m_pRadicandBox->GenerateQxf(param);
  if (hasIndex) text += m_pIndexBox->GenerateQxf(param);
  return text + QxfStretchyItem(*this, param, reversed ? kStretchyReverseSqrt : kStretchySqrt) + "}";
}
