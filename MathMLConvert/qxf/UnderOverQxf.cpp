// A shape over or under a box.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/qxf/QxfTemplateParts.h"
#include "MathMLConvert/tree/CMlUnderOver.h"

QxfTemplateParts UnderOverTemplateParts(const CMlUnderOver& node, const st_import_param& param) {
  QxfTemplateParts parts;
  parts.kind = node.m_iTemplateNumber;
  parts.members = {QxfTemplateMember{node.m_pContentBox, {}, ""},
                   QxfTemplateMember{nullptr, QxfNodeAttributeGroup(node, param, kMlAttrModeConstruct, true),
                                     std::to_string(node.m_iShape)}};
  return parts;
}

void CMlUnderOver::AppendQxf(std::string& out, const st_import_param& param) {
  AppendQxfTemplate(out, *this, UnderOverTemplateParts(*this, param), param);
}
