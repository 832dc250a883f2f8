// Scripts: the base, then the scripts the template has.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/qxf/QxfTemplateParts.h"
#include "MathMLConvert/tree/CMlScript.h"
#include "foundation/QxfFormatNumbers.h"

namespace {
enum ScriptBoxes { kBaseOnly, kLowerAndUpper, kLowerOnly, kUpperOnly };

// Under/over scripts (21-23), operator scripts (24-26) and operator
// under/over scripts (27-29) repeat the same three forms.
ScriptBoxes BoxesOf(int templateNumber) {
  // clang-format off
  switch (templateNumber) {
    case EQTEMP_under_over_script: case EQTEMP_op_sub_super: case EQTEMP_op_under_over: return kLowerAndUpper;
    case EQTEMP_under_script: case EQTEMP_op_sub: case EQTEMP_op_under: return kLowerOnly;
    case EQTEMP_over_script: case EQTEMP_op_super: case EQTEMP_op_over: return kUpperOnly;
    default: return kBaseOnly;
  }
  // clang-format on
}
}  // namespace

QxfTemplateParts ScriptTemplateParts(const CMlScript& script) {
  const ScriptBoxes boxes = BoxesOf(script.m_iTemplateNumber);
  QxfTemplateParts parts;
  parts.kind = script.m_iTemplateNumber;
  parts.members.push_back(QxfTemplateMember{script.m_pBaseBox, {}, ""});
  if (boxes == kLowerAndUpper || boxes == kLowerOnly)
    parts.members.push_back(QxfTemplateMember{script.m_pLowerBox, {}, ""});
  if (boxes == kLowerAndUpper || boxes == kUpperOnly)
    parts.members.push_back(QxfTemplateMember{script.m_pUpperBox, {}, ""});
  return parts;
}

void CMlScript::AppendQxf(std::string& out, const st_import_param& param) {
  AppendQxfTemplate(out, *this, ScriptTemplateParts(*this), param);
}
