// Scripts: the base, then the scripts the template has.
#include "MathMLConvert/qxf/QxfTarget.h"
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

std::string CMlScript::GenerateQxf(const st_import_param& param) {
  const ScriptBoxes boxes = BoxesOf(m_iTemplateNumber);
  std::string text =
      QxfTemplateHead(*this, param) + std::to_string(m_iTemplateNumber) + "){" + m_pBaseBox->GenerateQxf(param);
  if (boxes == kLowerAndUpper || boxes == kLowerOnly) text += m_pLowerBox->GenerateQxf(param);
  if (boxes == kLowerAndUpper || boxes == kUpperOnly) text += m_pUpperBox->GenerateQxf(param);
  return text + "}";
}
