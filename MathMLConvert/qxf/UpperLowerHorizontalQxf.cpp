// A horizontal brace above or below a box, with its label.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/qxf/StretchyItem.h"
#include "MathMLConvert/tree/CMlUpperLowerHorizontal.h"

std::string CMlUpperLowerHorizontal::GenerateQxf(const st_import_param& param) {
  return QxfTemplateHead(*this, param) + std::to_string(m_iTemplateNumber) + "){" + m_pBaseBox->GenerateQxf(param) +
         m_pLabelBox->GenerateQxf(param) + QxfStretchyItem(*this, param, m_iShape) + "}";
}
