// Large operators: operand, the limits the template has, then the operator.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/tree/CMlSum.h"
#include "foundation/QxfFormatNumbers.h"

std::string CMlSum::GenerateQxf(const st_import_param& param) {
  std::string text = QxfTemplateHead(*this, param) + std::to_string(m_iTemplateNumber);
  text += IsMacFrom(param, qxf::kMacOperatorSecondParameterFrom) ? ",0){" : "){";
  text += m_pBodyBox->GenerateQxf(param);
  if (m_iTemplateNumber != EQTEMP_op_box) text += m_pLowerBox->GenerateQxf(param);
  if (m_iTemplateNumber == EQTEMP_op_sub_super_box || m_iTemplateNumber == EQTEMP_op_under_over_box)
    text += m_pUpperBox->GenerateQxf(param);
  // The operator symbol keeps its size from the template, so none is written.
  return text + "\\L" + GenerateQxfAttribute(param, kMlAttrModeConstruct, false) + "(" +
         std::to_string(m_iOperatorSymbol) + ",1)}";
}
