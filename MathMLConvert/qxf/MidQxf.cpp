// Two boxes with a stretchy bar between them.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/qxf/StretchyItem.h"
#include "MathMLConvert/tree/CMlMid.h"
#include "foundation/QxfFormatNumbers.h"

std::string CMlMid::GenerateQxf(const st_import_param& param) {
  return QxfTemplateHead(*this, param) + std::to_string(EQTEMP_mid) + "){" + m_pLeftBox->GenerateQxf(param) +
         m_pRightBox->GenerateQxf(param) + QxfStretchyItem(*this, param, m_iSeparatorShape) + "}";
}
