// Shapes over or under a box, and horizontal braces with a label.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/qxf/StretchyItem.h"
#include "MathMLConvert/tree/CMlUnderOver.h"
#include "MathMLConvert/tree/CMlUpperLowerHorizontal.h"

std::string CMlUnderOver::GenerateQxf(const st_import_param& param) {
  return QxfTemplateHead(*this, param) + std::to_string(m_iTemplateNumber) + "){" +
         m_pContentBox->GenerateQxf(param) + QxfStretchyItem(*this, param, m_iShape) + "}";
}

std::string CMlUpperLowerHorizontal::GenerateQxf(const st_import_param& param) {
  return QxfTemplateHead(*this, param) + std::to_string(m_iTemplateNumber) + "){" +
         m_pBaseBox->GenerateQxf(param) + m_pLabelBox->GenerateQxf(param) +
         QxfStretchyItem(*this, param, m_iShape) + "}";
}
