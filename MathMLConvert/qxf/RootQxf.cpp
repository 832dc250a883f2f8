// Roots: radicand, the index when the template has one, then the radical.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/qxf/QxfTemplateParts.h"
#include "MathMLConvert/tree/CMlRoot.h"
#include "foundation/QxfFormatNumbers.h"

QxfTemplateParts RootTemplateParts(const CMlRoot& root, const st_import_param& param) {
  const int kind = root.m_iTemplateNumber;
  const bool reversed = kind == EQTEMP_rsqrt || kind == EQTEMP_rroot_of;
  const bool hasIndex = kind == EQTEMP_root_of || kind == EQTEMP_rroot_of;
  QxfTemplateParts parts;
  parts.kind = kind;
  parts.moreFields = ", 0";
  parts.members.push_back(QxfTemplateMember{root.m_pRadicandBox, {}, ""});
  if (hasIndex) parts.members.push_back(QxfTemplateMember{root.m_pIndexBox, {}, ""});
  parts.members.push_back(QxfTemplateMember{nullptr, QxfNodeAttributeGroup(root, param, kMlAttrModeConstruct, true),
                                            std::to_string(reversed ? EQVAR_rsqrt : EQVAR_sqrt)});
  return parts;
}

void CMlRoot::AppendQxf(std::string& out, const st_import_param& param) {
  AppendQxfTemplate(out, *this, RootTemplateParts(*this, param), param);
}
