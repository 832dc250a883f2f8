// Struck-through boxes: the negate template with the stroke's shape.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/qxf/StretchyItem.h"
#include "MathMLConvert/tree/CMlThrough.h"
#include "foundation/QxfFormatNumbers.h"

void CMlThrough::AppendQxf(std::string& out, const st_import_param& param) {
  AppendQxfTemplateHead(out, *this, param);
  out += std::to_string(EQTEMP_negate);
  out += "){";
  m_pContentBox->AppendQxf(out, param);
  out += QxfStretchyItem(*this, param, m_iStrikeShape);
  out += '}';
}
