// Framed or circled boxes: the frame is a stretchy box item with its kind.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/tree/CMlTempBox.h"
#include "foundation/QxfFormatNumbers.h"

std::string CMlTempBox::GenerateQxf(const st_import_param& param) {
  return QxfTemplateHead(*this, param) + std::to_string(EQTEMP_temp_box) + "){" + m_pContentBox->GenerateQxf(param) +
         "\\V" + GenerateQxfAttribute(param, kMlAttrModeConstruct, true) + "(" + std::to_string(EQVAR_box) + "," +
         std::to_string(m_iFrameKind) + ")}";
}
