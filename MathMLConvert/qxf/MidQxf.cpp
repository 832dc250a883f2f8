// Two boxes with a stretchy bar between them.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/qxf/StretchyItem.h"
#include "MathMLConvert/tree/CMlMid.h"
#include "foundation/QxfFormatNumbers.h"

void CMlMid::AppendQxf(std::string& out, const st_import_param& param) {
  AppendQxfTemplateHead(out, *this, param);
  out += std::to_string(EQTEMP_mid);
  out += "){";
  m_pLeftBox->AppendQxf(out, param);
  m_pRightBox->AppendQxf(out, param);
  out += QxfStretchyItem(*this, param, m_iSeparatorShape);
  out += '}';
}
