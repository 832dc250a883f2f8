// Several script columns around a base, written flat: one script template per
// column, the base's items in between.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/qxf/QxfTemplateParts.h"
#include "MathMLConvert/tree/CMlMultiScript.h"
#include "foundation/QxfFormatNumbers.h"

namespace {
QxfTemplateParts ScriptColumn(int templateNumber, CMlBox* lower, CMlBox* upper, int lowerOnly, int both) {
  QxfTemplateParts parts;
  parts.kind = templateNumber;
  if (templateNumber == lowerOnly || templateNumber == both) parts.members.push_back(QxfTemplateMember{lower, {}, ""});
  if (templateNumber != lowerOnly) parts.members.push_back(QxfTemplateMember{upper, {}, ""});
  return parts;
}
}  // namespace

void MultiScriptColumnParts(const CMlMultiScript& node, std::vector<QxfTemplateParts>& left,
                            std::vector<QxfTemplateParts>& right) {
  left.clear();
  right.clear();
  for (int i = 0; i < node.m_iLeftColumns; ++i)
    left.push_back(ScriptColumn(node.m_leftTemplateNumbers[i], node.m_leftLowerBoxes[i], node.m_leftUpperBoxes[i],
                                EQTEMP_lsubscript, EQTEMP_lsubscript_lsuperscript));
  for (int i = 0; i < node.m_iRightColumns; ++i)
    right.push_back(ScriptColumn(node.m_rightTemplateNumbers[i], node.m_rightLowerBoxes[i], node.m_rightUpperBoxes[i],
                                 EQTEMP_subscript, EQTEMP_subscript_superscript));
}

void CMlMultiScript::AppendQxf(std::string& out, const st_import_param& param) {
  std::vector<QxfTemplateParts> left, right;
  MultiScriptColumnParts(*this, left, right);
  for (const QxfTemplateParts& column : left) AppendQxfTemplate(out, *this, column, param);
  AppendQxfBoxItems(out, *m_pBaseBox, param);
  for (const QxfTemplateParts& column : right) AppendQxfTemplate(out, *this, column, param);
}
