// Fractions, divisions and build-relation: the boxes bottom-up for the
// vertical forms, then the bar or sign.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/qxf/QxfTemplateParts.h"
#include "MathMLConvert/tree/CMlFraction.h"
#include "foundation/QxfFormatNumbers.h"

namespace {
// The sign a template draws when the node names none.
int DefaultSign(int templateNumber) {
  // Kinds not listed give -1, which would be written as it stands. Build-relation is among them,
  // but the caller never asks for its sign.
  switch (templateNumber) {
    case EQTEMP_vertical_fraction:
    case EQTEMP_script_vertical_fraction: return EQVAR_hline;
    case EQTEMP_diagonal_fraction:
    case EQTEMP_script_diagonal_fraction:
    case EQTEMP_slash_fraction: return EQVAR_slash;
    case EQTEMP_division:
    case EQTEMP_division_quotient: return EQVAR_division;
    case EQTEMP_rdivision:
    case EQTEMP_rdivision_quotient: return EQVAR_rdivision;
    case EQTEMP_angle_division: return EQVAR_angle_division_fixed;
    default: return -1;
  }
}

// These kinds put the numerator before the denominator for every target.
bool IsSideBySide(int templateNumber) {
  return templateNumber == EQTEMP_diagonal_fraction || templateNumber == EQTEMP_script_diagonal_fraction ||
         templateNumber == EQTEMP_slash_fraction;
}
}  // namespace

QxfTemplateParts FractionTemplateParts(const CMlFraction& fraction, const st_import_param& param) {
  const int kind = fraction.m_iTemplateNumber;
  QxfTemplateParts parts;
  parts.kind = kind;
  CMlBox* numerator = fraction.m_pNumeBox;
  // The division templates have no denominator; it writes nothing.
  CMlBox* denominator = fraction.m_pDenoBox;
  // Build-relation depends on the target: numerator first, except on Mac versions from the named
  // one on. The remaining kinds start with the denominator.
  const bool numeratorFirst =
      IsSideBySide(kind) || (kind == EQTEMP_buildrel && !IsMacFrom(param, qxf::kMacBuildRelationDenominatorFirstFrom));
  // A null box has to be skipped here, because AppendQxfTemplate takes a member without a box for
  // a command and would write a pair of parentheses for it.
  auto add = [&parts](CMlBox* box) {
    if (box) parts.members.push_back(QxfTemplateMember{box, {}, ""});
  };
  add(numeratorFirst ? numerator : denominator);
  add(numeratorFirst ? denominator : numerator);
  // Build-relation consists of its boxes alone, with no sign item after them.
  if (kind != EQTEMP_buildrel) {
    // A shape of -1 means the node names no sign: a vertical fraction then gets EQVAR_hline, while
    // another shape is written unchanged.
    const int sign = fraction.m_iShape == -1 ? DefaultSign(kind) : fraction.m_iShape;
    parts.members.push_back(QxfTemplateMember{
        nullptr, QxfNodeAttributeGroup(fraction, param, kMlAttrModeConstruct, true), std::to_string(sign)});
  }
  return parts;
}

void CMlFraction::AppendQxf(std::string& out, const st_import_param& param) {
  AppendQxfTemplate(out, *this, FractionTemplateParts(*this, param), param);
}
