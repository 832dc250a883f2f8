// Large operators: operand, the limits the template has, then the operator.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/tree/CMlSum.h"
#include "MathMLConvert/tree/TemplateNumbers.h"

std::string CMlSum::GenerateQxf(const st_import_param& param) {
  std::string text = QxfTemplateHead(*this, param) + std::to_string(m_iTemplateNumber);
  text += IsMacFrom(param, kMacOperatorSecondParameterFrom) ? ",0){" : "){";
  text += m_pBodyBox->GenerateQxf(param);
  if (m_iTemplateNumber != kTemplateOpBox) text += m_pLowerBox->GenerateQxf(param);
  if (m_iTemplateNumber == kTemplateOpSubSuperBox || m_iTemplateNumber == kTemplateOpUnderOverBox)
    text += m_pUpperBox->GenerateQxf(param);
  // The operator symbol keeps its size from the template, so none is written.
  return text + "\\L" + GenerateQxfAttribute(param, kMlAttrModeConstruct, false) + "(" +
         std::to_string(m_iOperatorSymbol) + ",1)}";
}
