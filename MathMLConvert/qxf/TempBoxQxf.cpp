// Framed or circled boxes: the frame is a stretchy box item with its kind.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/tree/CMlTempBox.h"
#include "MathMLConvert/tree/TemplateNumbers.h"

std::string CMlTempBox::GenerateQxf(const st_import_param& param) {
  return QxfTemplateHead(*this, param) + std::to_string(kTemplateTempBox) + "){" + m_pContentBox->GenerateQxf(param) +
         "\\V" + GenerateQxfAttribute(param, kMlAttrModeConstruct, true) + "(" + std::to_string(kStretchyBox) + "," +
         std::to_string(m_iFrameKind) + ")}";
}
