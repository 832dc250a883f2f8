// Scripts: the base, then the scripts the template has.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/tree/CMlScript.h"

namespace {
enum ScriptBoxes { kBaseOnly, kLowerAndUpper, kLowerOnly, kUpperOnly };

// Under/over scripts (21-23), operator scripts (24-26) and operator
// under/over scripts (27-29) repeat the same three forms.
ScriptBoxes BoxesOf(int templateNumber) {
  // clang-format off
  switch (templateNumber) {
    case 21: case 24: case 27: return kLowerAndUpper;
    case 22: case 25: case 28: return kLowerOnly;
    case 23: case 26: case 29: return kUpperOnly;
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
