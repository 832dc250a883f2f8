// Version 5 integrals, big operators with limits, operators written as a
// character, and limits under or over a function name.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlPreference.h"
#include "MathMLConvert/mathtype/CMlMathType.h"
#include "MathMLConvert/mathtype/MtefNumbers.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlIntegral.h"
#include "MathMLConvert/tree/CMlScript.h"
#include "MathMLConvert/tree/CMlSum.h"
#include "foundation/QxfFormatNumbers.h"

namespace {
constexpr int kSignCountBits = 0x03;
constexpr int kContourBits = 0x0C;
constexpr int kLowerLimit = 0x10;
constexpr int kUpperLimit = 0x20;
constexpr int kLimitsUnderOver = 0x40;
// The size index of limits.
constexpr int kLimitSizeIndex5 = 1;

// The integral sign kind of the contour bits: none, contour, and the two
// arrowed contours (stretchy shapes rather than integral signs).
int IntegralKind(int variation) {
  switch (variation & kContourBits) {
    case 0x04: return EQINTEGRAL_OINT;
    case 0x08: return EQVAR_oint_arrowR;
    case 0x0C: return EQVAR_oint_arrowL;
    default: return EQINTEGRAL_INT;
  }
}
}  // namespace

int CMlMathType::Read_v5_templ_integ(int, unsigned char, int, int variation, int, CMlAttribute& attribute,
                                     CMlTemplate* parent, bool build) {
  CMlAttribute working = attribute;
  CMlAttribute limits = attribute;
  limits.m_dSize = GetFontSize(kLimitSizeIndex5, kSizeUnitPoints, attribute.m_dSize);
  const int signs = variation & kSignCountBits;
  if (signs < 1) return Refuse("Read_v5_templ_integ");
  const int kind = IntegralKind(variation);
  const int slots = kind == EQINTEGRAL_INT ? 3 : 4;  // a contour has one more object
  const bool holds = CMlEntities::CanImportIntegralData(kind, signs, m_param.platform, m_param.version);
  if (!holds) Warn("Integral");
  if (!holds || !build) return Skip_v5_element(slots) == 1 && Skip_v5_element(signs) == 1 ? 1 : -1;
  const bool lower = variation & kLowerLimit, upper = variation & kUpperLimit;
  const bool underOver = variation & kLimitsUnderOver;
  // An upper limit without a lower one has no template and is dropped.
  int number = EQTEMP_int_box;
  if (lower)
    number = underOver ? (upper ? EQTEMP_int_under_over_box : EQTEMP_int_under_box)
                       : (upper ? EQTEMP_int_sub_super_box : EQTEMP_int_sub_box);
  auto* integral = new CMlIntegral(number, kind == EQINTEGRAL_INT || kind == EQINTEGRAL_OINT, kind, signs);
  parent->AddChild(integral);
  integral->SetAttribute(attribute);
  if (!Slot5(working, integral->m_pBodyBox) || !Slot5(limits, lower ? integral->m_pLowerBox : nullptr) ||
      !Slot5(limits, lower && upper ? integral->m_pUpperBox : nullptr))
    return -1;
  if (slots == 4 && !Slot5(working, nullptr)) return -1;
  for (int i = 0; i < signs; ++i)
    if (!Slot5(working, nullptr)) return -1;
  return 1;
}

int CMlMathType::Read_v5_BigOpBoxClass(int symbolId, int variation, CMlAttribute& attribute, CMlTemplate* parent,
                                       bool build) {
  if (!build) return Skip_v5_element(4);
  const bool lower = variation & kLowerLimit, upper = variation & kUpperLimit;
  if (upper && !lower) return Refuse("Read_v5_BigOpBoxClass");
  const bool underOver = variation & kLimitsUnderOver;
  int number = EQTEMP_op_box;
  if (lower)
    number = underOver ? (upper ? EQTEMP_op_under_over_box : EQTEMP_op_under_box)
                       : (upper ? EQTEMP_op_sub_super_box : EQTEMP_op_sub_box);
  CMlAttribute working = attribute;
  auto* sum = new CMlSum(number, symbolId);
  parent->AddChild(sum);
  sum->SetAttribute(attribute);
  if (!Slot5(working, sum->m_pBodyBox) || !Slot5(working, lower ? sum->m_pLowerBox : nullptr) ||
      !Slot5(working, upper ? sum->m_pUpperBox : nullptr))
    return -1;
  // The sign comes from the symbol; its character only lends its formatting.
  return Read_v5_attributeOfElement(working, sum, true, false) == 1 ? 1 : Refuse("Read_v5_BigOpBoxClass");
}

#define MTEF_BIG_OPERATOR_READER(name, symbol)                                                                     \
  int CMlMathType::name(int, unsigned char, int, int variation, int, CMlAttribute& attribute, CMlTemplate* parent, \
                        bool build) {                                                                              \
    return Read_v5_BigOpBoxClass(symbol, variation, attribute, parent, build);                                     \
  }
MTEF_BIG_OPERATOR_READER(Read_v5_templ_sum, kSymbolSum)
MTEF_BIG_OPERATOR_READER(Read_v5_templ_prod, kSymbolProduct)
MTEF_BIG_OPERATOR_READER(Read_v5_templ_coprod, kSymbolCoproduct)
MTEF_BIG_OPERATOR_READER(Read_v5_templ_union, kSymbolBigCup)
MTEF_BIG_OPERATOR_READER(Read_v5_templ_inter, kSymbolBigCap)
#undef MTEF_BIG_OPERATOR_READER

namespace {
// Templates of an operator written as a character, by its limits.
struct OperatorTemplates {
  int both, lowerOnly, upperOnly;
};
constexpr OperatorTemplates kIntegralStyle = {EQTEMP_op_sub_super, EQTEMP_op_sub, EQTEMP_op_super};
constexpr OperatorTemplates kSumStyle = {EQTEMP_op_under_over, EQTEMP_op_under, EQTEMP_op_over};
constexpr OperatorTemplates kLimitStyle = {EQTEMP_under_over_script, EQTEMP_under_script, EQTEMP_over_script};
}  // namespace

// The operator character becomes the base of a script construct, read
// after the main slot (passed over) and the two limits.
static int OperatorTemplate(const OperatorTemplates& t, bool lower, bool upper) {
  return lower && upper ? t.both : lower ? t.lowerOnly : t.upperOnly;
}

int CMlMathType::Read_v5_templ_intop(int, unsigned char, int, int variation, int, CMlAttribute& attribute,
                                     CMlTemplate* parent, bool build) {
  if (!build) return Skip_v5_element(4);
  const bool lower = variation & kLowerLimit, upper = variation & kUpperLimit;
  if (!lower && !upper) return Refuse("Read_v5_templ_intop");
  CMlAttribute working = attribute;
  auto* script = new CMlScript(OperatorTemplate(kIntegralStyle, lower, upper));
  parent->AddChild(script);
  script->SetAttribute(attribute);
  return Slot5(working, nullptr) && Slot5(working, lower ? script->m_pLowerBox : nullptr) &&
                 Slot5(working, upper ? script->m_pUpperBox : nullptr) && Slot5(working, script->m_pBaseBox)
             ? 1
             : -1;
}

int CMlMathType::Read_v5_templ_sumop(int, unsigned char, int, int variation, int, CMlAttribute& attribute,
                                     CMlTemplate* parent, bool build) {
  if (!build) return Skip_v5_element(4);
  const bool lower = variation & kLowerLimit, upper = variation & kUpperLimit;
  if (!lower && !upper) return Refuse("Read_v5_templ_sumop");
  CMlAttribute working = attribute;
  auto* script = new CMlScript(OperatorTemplate(kSumStyle, lower, upper));
  parent->AddChild(script);
  script->SetAttribute(attribute);
  return Slot5(working, nullptr) && Slot5(working, lower ? script->m_pLowerBox : nullptr) &&
                 Slot5(working, upper ? script->m_pUpperBox : nullptr) && Slot5(working, script->m_pBaseBox)
             ? 1
             : -1;
}

int CMlMathType::Read_v5_templ_lim(int, unsigned char, int, int variation, int, CMlAttribute& attribute,
                                   CMlTemplate* parent, bool build) {
  const bool lower = variation & kLowerLimit, upper = variation & kUpperLimit;
  if (!build) return Skip_v5_element(3, !upper);
  if (!lower && !upper) return Refuse("Read_v5_templ_lim");
  CMlAttribute working = attribute;
  const OperatorTemplates& style = (variation & kLimitsUnderOver) ? kSumStyle : kLimitStyle;
  auto* script = new CMlScript(OperatorTemplate(style, lower, upper));
  parent->AddChild(script);
  script->SetAttribute(attribute);
  return Slot5(working, script->m_pBaseBox) && Slot5(working, lower ? script->m_pLowerBox : nullptr) &&
                 LastSlot5(working, upper ? script->m_pUpperBox : nullptr)
             ? 1
             : -1;
}
