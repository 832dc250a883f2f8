// Long arrows with text under and/or over them.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/qxf/StretchyItem.h"
#include "MathMLConvert/tree/CMlLongArrow.h"
#include "MathMLConvert/tree/TemplateNumbers.h"

std::string CMlLongArrow::GenerateQxf(const st_import_param& param) {
  std::string text = QxfTemplateHead(*this, param) + std::to_string(m_iTemplateNumber) + "){";
  if (m_iTemplateNumber == kTemplateLongArrowUnderOver || m_iTemplateNumber == kTemplateLongArrowUnder)
    text += m_pLowerBox->GenerateQxf(param);
  if (m_iTemplateNumber == kTemplateLongArrowUnderOver || m_iTemplateNumber == kTemplateLongArrowOver)
    text += m_pUpperBox->GenerateQxf(param);
  return text + QxfStretchyItem(*this, param, m_iShape) + "}";
}
