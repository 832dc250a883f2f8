// Long arrows with text under and/or over them.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/qxf/QxfTemplateParts.h"
#include "MathMLConvert/tree/CMlLongArrow.h"
#include "foundation/QxfFormatNumbers.h"

// Lists the text boxes a long arrow's template number calls for, then the arrow itself, and
// AppendQxf passes them to AppendQxfTemplate. With EQTEMP_longarrow_under_over both tests hold, so
// the lower box precedes the upper one.
QxfTemplateParts LongArrowTemplateParts(const CMlLongArrow& arrow, const st_import_param& param) {
  const int kind = arrow.m_iTemplateNumber;
  QxfTemplateParts parts;
  parts.kind = kind;
  if (kind == EQTEMP_longarrow_under_over || kind == EQTEMP_longarrow_under)
    parts.members.push_back(QxfTemplateMember{arrow.m_pLowerBox, {}, ""});
  if (kind == EQTEMP_longarrow_under_over || kind == EQTEMP_longarrow_over)
    parts.members.push_back(QxfTemplateMember{arrow.m_pUpperBox, {}, ""});
  // The arrow is added for every kind, so a number matching neither test yields this item alone.
  parts.members.push_back(QxfTemplateMember{nullptr, QxfNodeAttributeGroup(arrow, param, kMlAttrModeConstruct, true),
                                            std::to_string(arrow.m_iShape)});
  return parts;
}

void CMlLongArrow::AppendQxf(std::string& out, const st_import_param& param) {
  AppendQxfTemplate(out, *this, LongArrowTemplateParts(*this, param), param);
}
