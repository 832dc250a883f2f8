// Wide accents: the wide template with a \VS wide symbol.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/tree/CMlWide.h"
#include "foundation/QxfFormatNumbers.h"

void CMlWide::AppendQxf(std::string& out, const st_import_param& param) {
  AppendQxfTemplateHead(out, *this, param);
  out += std::to_string(EQTEMP_wide);
  out += "){";
  m_pContentBox->AppendQxf(out, param);
  out += "\\VS";
  out += GenerateQxfAttribute(param, kMlAttrModeConstruct, true);
  out += '(';
  out += std::to_string(m_iWideAccentId);
  out += ")}";
}
