// Fractions, divisions and build-relation: the boxes bottom-up for the
// vertical forms, then the bar or sign.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/tree/CMlFraction.h"
#include "MathMLConvert/tree/TemplateNumbers.h"

namespace {
// The sign a template draws when the node names none.
int DefaultSign(int templateNumber) {
  switch (templateNumber) {
    case kTemplateVerticalFraction:
    case kTemplateScriptVerticalFraction: return kStretchyLine;
    case kTemplateDiagonalFraction:
    case kTemplateScriptDiagonalFraction:
    case kTemplateSlashFraction: return kStretchySlash;
    case kTemplateDivision:
    case kTemplateDivisionQuotient: return kStretchyDivision;
    case kTemplateReverseDivision:
    case kTemplateReverseDivisionQuotient: return kStretchyReverseDivision;
    case kTemplateAngleDivision: return kStretchyAngleDivision;
    default: return -1;
  }
}

bool IsSideBySide(int templateNumber) {
  return templateNumber == kTemplateDiagonalFraction || templateNumber == kTemplateScriptDiagonalFraction ||
         templateNumber == kTemplateSlashFraction;
}
}  // namespace

std::string CMlFraction::GenerateQxf(const st_import_param& param) {
  const int sign = m_iShape == -1 ? DefaultSign(m_iTemplateNumber) : m_iShape;
  const std::string numerator = m_pNumeBox->GenerateQxf(param);
  const std::string denominator = m_pDenoBox ? m_pDenoBox->GenerateQxf(param) : "";

  std::string text = QxfTemplateHead(*this, param) + std::to_string(m_iTemplateNumber) + "){";
  if (IsSideBySide(m_iTemplateNumber)) {
    text += numerator + denominator;
  } else if (m_iTemplateNumber == kTemplateBuildRelation) {
    text += IsMacFrom(param, kMacBuildRelationDenominatorFirstFrom) ? denominator + numerator : numerator + denominator;
  } else {
    text += denominator + numerator;
  }
  if (m_iTemplateNumber == kTemplateBuildRelation) return text + "}";
  return text + "\\V" + GenerateQxfAttribute(param, kMlAttrModeConstruct, true) + "(" + std::to_string(sign) + ")}";
}
