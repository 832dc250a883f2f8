// Long arrows with text under and/or over them.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/qxf/StretchyItem.h"
#include "MathMLConvert/tree/CMlLongArrow.h"
#include "foundation/QxfFormatNumbers.h"

std::string CMlLongArrow::GenerateQxf(const st_import_param& param) {
  std::string text = QxfTemplateHead(*this, param) + std::to_string(m_iTemplateNumber) + "){";
  if (m_iTemplateNumber == EQTEMP_longarrow_under_over || m_iTemplateNumber == EQTEMP_longarrow_under)
    text += m_pLowerBox->GenerateQxf(param);
  if (m_iTemplateNumber == EQTEMP_longarrow_under_over || m_iTemplateNumber == EQTEMP_longarrow_over)
    text += m_pUpperBox->GenerateQxf(param);
  return text + QxfStretchyItem(*this, param, m_iShape) + "}";
}
