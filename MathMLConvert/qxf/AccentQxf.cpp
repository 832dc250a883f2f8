// Accents: a bare \A command around the content's items, or an accent
// template holding the content box and the accent.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/qxf/QxfTemplateParts.h"
#include "MathMLConvert/tree/CMlAccent.h"

bool AccentTemplateParts(const CMlAccent& accent, const st_import_param& param, QxfTemplateParts& parts) {
  if (!accent.HasTemplate()) return false;
  parts.kind = accent.m_iTemplateNumber;
  parts.members = {
      QxfTemplateMember{accent.m_pContentBox, {}, ""},
      QxfTemplateMember{nullptr, QxfNodeAttributeGroup(accent, param, kMlAttrModeConstruct, true),
                        std::to_string(accent.m_iPlacement) + "," + std::to_string(accent.m_iAccentCode), "\\A"}};
  return true;
}

std::string CMlAccent::GenerateQxf(const st_import_param& param) {
  QxfTemplateParts parts;
  if (AccentTemplateParts(*this, param, parts)) return QxfTemplateText(*this, parts, param);
  const std::string accent = "\\A" + GenerateQxfAttribute(param, kMlAttrModeConstruct, true) + "(" +
                             std::to_string(m_iPlacement) + "," + std::to_string(m_iAccentCode) + ")";
  return accent + "{" + StripQxfBox(m_pContentBox->GenerateQxf(param)) + "}";
}
