// A shape over or under a box.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/qxf/StretchyItem.h"
#include "MathMLConvert/tree/CMlUnderOver.h"

std::string CMlUnderOver::GenerateQxf(const st_import_param& param) {
  return QxfTemplateHead(*this, param) + std::to_string(m_iTemplateNumber) + "){" + m_pContentBox->GenerateQxf(param) +
         QxfStretchyItem(*this, param, m_iShape) + "}";
}
