// Struck-through boxes: the negate template with the stroke's shape.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/qxf/StretchyItem.h"
#include "MathMLConvert/tree/CMlThrough.h"
#include "foundation/QxfFormatNumbers.h"

std::string CMlThrough::GenerateQxf(const st_import_param& param) {
  return QxfTemplateHead(*this, param) + std::to_string(EQTEMP_negate) + "){" + m_pContentBox->GenerateQxf(param) +
         QxfStretchyItem(*this, param, m_iStrikeShape) + "}";
}
