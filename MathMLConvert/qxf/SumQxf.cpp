// Large operators: operand, the limits the template has, then the operator.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/qxf/QxfTemplateParts.h"
#include "MathMLConvert/tree/CMlSum.h"
#include "foundation/QxfFormatNumbers.h"

QxfTemplateParts SumTemplateParts(const CMlSum& sum, const st_import_param& param) {
  const int kind = sum.m_iTemplateNumber;
  QxfTemplateParts parts;
  parts.kind = kind;
  if (IsMacFrom(param, qxf::kMacOperatorSecondParameterFrom)) parts.moreFields = ",0";
  parts.members.push_back(QxfTemplateMember{sum.m_pBodyBox, {}, ""});
  if (kind != EQTEMP_op_box) parts.members.push_back(QxfTemplateMember{sum.m_pLowerBox, {}, ""});
  if (kind == EQTEMP_op_sub_super_box || kind == EQTEMP_op_under_over_box)
    parts.members.push_back(QxfTemplateMember{sum.m_pUpperBox, {}, ""});
  // The operator symbol keeps its size from the template, so none is written.
  parts.members.push_back(QxfTemplateMember{nullptr, QxfNodeAttributeGroup(sum, param, kMlAttrModeConstruct, false),
                                            std::to_string(sum.m_iOperatorSymbol) + ",1", "\\L"});
  return parts;
}

void CMlSum::AppendQxf(std::string& out, const st_import_param& param) {
  AppendQxfTemplate(out, *this, SumTemplateParts(*this, param), param);
}
