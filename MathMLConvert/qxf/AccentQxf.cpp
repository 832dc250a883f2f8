// Accents: a bare \A command around the content's items, or an accent
// template holding the content box and the accent.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/qxf/QxfTemplateParts.h"
#include "MathMLConvert/tree/CMlAccent.h"

// Turns an accent into QXF text in one of two forms. When the accent has a template, its parts go
// to AppendQxfTemplate, which writes the content box and then an \A item with placement and code.
// Otherwise the \A command itself encloses the content.
bool AccentTemplateParts(const CMlAccent& accent, const st_import_param& param, QxfTemplateParts& parts) {
  if (!accent.HasTemplate()) return false;
  parts.kind = accent.m_iTemplateNumber;
  parts.members = {
      QxfTemplateMember{accent.m_pContentBox, {}, ""},
      QxfTemplateMember{nullptr, QxfNodeAttributeGroup(accent, param, kMlAttrModeConstruct, true),
                        std::to_string(accent.m_iPlacement) + "," + std::to_string(accent.m_iAccentCode), "\\A"}};
  return true;
}

void CMlAccent::AppendQxf(std::string& out, const st_import_param& param) {
  QxfTemplateParts parts;
  if (AccentTemplateParts(*this, param, parts)) {
    AppendQxfTemplate(out, *this, parts, param);
    return;
  }
  out += "\\A";
  out += GenerateQxfAttribute(param, kMlAttrModeConstruct, true);
  out += '(';
  out += std::to_string(m_iPlacement);
  out += ',';
  out += std::to_string(m_iAccentCode);
  out += "){";
  // The command's own braces stand in for the box's, so content written as \B{x} with placement 1
  // and code 5 ends in (1,5){x}.
  AppendQxfBoxItems(out, *m_pContentBox, param);
  out += '}';
}
