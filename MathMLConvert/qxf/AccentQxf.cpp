// Accents: a bare \A command around the content's items, or an accent
// template holding the content box and the accent.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/tree/CMlAccent.h"

std::string CMlAccent::GenerateQxf(const st_import_param& param) {
  const std::string accent = "\\A" + GenerateQxfAttribute(param, kMlAttrModeConstruct, true) + "(" +
                             std::to_string(m_iPlacement) + "," + std::to_string(m_iAccentCode) + ")";
  const std::string content = m_pContentBox->GenerateQxf(param);
  if (!HasTemplate()) return accent + "{" + StripQxfBox(content) + "}";
  return QxfTemplateHead(*this, param) + std::to_string(m_iTemplateNumber) + "){" + content + accent + "}";
}
