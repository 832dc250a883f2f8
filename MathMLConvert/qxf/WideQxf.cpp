// Wide accents: the wide template with a \VS wide symbol.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/tree/CMlWide.h"
#include "foundation/QxfFormatNumbers.h"

std::string CMlWide::GenerateQxf(const st_import_param& param) {
  return QxfTemplateHead(*this, param) + std::to_string(EQTEMP_wide) + "){" + m_pContentBox->GenerateQxf(param) +
         "\\VS" + GenerateQxfAttribute(param, kMlAttrModeConstruct, true) + "(" + std::to_string(m_iWideAccentId) +
         ")}";
}
