// Framed or circled boxes: the frame is a stretchy box item with its kind.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/tree/CMlTempBox.h"
#include "foundation/QxfFormatNumbers.h"

void CMlTempBox::AppendQxf(std::string& out, const st_import_param& param) {
  AppendQxfTemplateHead(out, *this, param);
  out += std::to_string(EQTEMP_temp_box);
  out += "){";
  m_pContentBox->AppendQxf(out, param);
  out += "\\V";
  out += GenerateQxfAttribute(param, kMlAttrModeConstruct, true);
  out += '(';
  out += std::to_string(EQVAR_box);
  out += ',';
  out += std::to_string(m_iFrameKind);
  out += ")}";
}
