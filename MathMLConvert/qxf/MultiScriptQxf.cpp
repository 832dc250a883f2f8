// Several script columns around a base, written flat: one script template per
// column, the base's items in between.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/tree/CMlMultiScript.h"
#include "foundation/QxfFormatNumbers.h"

namespace {
std::string ScriptColumn(const CMlMultiScript& node, const st_import_param& param, int templateNumber, CMlBox* lower,
                         CMlBox* upper, int lowerOnly, int both) {
  std::string boxes;
  if (templateNumber == lowerOnly) {
    boxes = lower->GenerateQxf(param);
  } else if (templateNumber == both) {
    boxes = lower->GenerateQxf(param) + upper->GenerateQxf(param);
  } else {
    boxes = upper->GenerateQxf(param);
  }
  return QxfTemplateHead(node, param) + std::to_string(templateNumber) + "){" + boxes + "}";
}
}  // namespace

std::string CMlMultiScript::GenerateQxf(const st_import_param& param) {
  std::string text;
  for (int i = 0; i < m_iLeftColumns; ++i)
    text += ScriptColumn(*this, param, m_leftTemplateNumbers[i], m_leftLowerBoxes[i], m_leftUpperBoxes[i],
                         EQTEMP_lsubscript, EQTEMP_lsubscript_lsuperscript);
  text += StripQxfBox(m_pBaseBox->GenerateQxf(param));
  for (int i = 0; i < m_iRightColumns; ++i)
    text += ScriptColumn(*this, param, m_rightTemplateNumbers[i], m_rightLowerBoxes[i], m_rightUpperBoxes[i],
                         EQTEMP_subscript, EQTEMP_subscript_superscript);
  return text;
}
