// A horizontal brace above or below a box, with its label.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/qxf/StretchyItem.h"
#include "MathMLConvert/tree/CMlUpperLowerHorizontal.h"

void CMlUpperLowerHorizontal::AppendQxf(std::string& out, const st_import_param& param) {
  AppendQxfTemplateHead(out, *this, param);
  out += std::to_string(m_iTemplateNumber);
  out += "){";
  m_pBaseBox->AppendQxf(out, param);
  m_pLabelBox->AppendQxf(out, param);
  out += QxfStretchyItem(*this, param, m_iShape);
  out += '}';
}
