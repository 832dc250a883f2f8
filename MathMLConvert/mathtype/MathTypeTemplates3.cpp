// Version 1 to 3 templates. The variation is a small number (fences: 0 both
// sides, 1 left, 2 right; scripts: 0 superscript, 1 subscript, 2 both), and
// a template's own characters never hand the records before them back.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlPreference.h"
#include "MathMLConvert/mathtype/CMlMathType.h"
#include "MathMLConvert/mathtype/MtefNumbers.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlFence.h"
#include "MathMLConvert/tree/CMlFraction.h"
#include "MathMLConvert/tree/CMlIntegral.h"
#include "MathMLConvert/tree/CMlLongArrow.h"
#include "MathMLConvert/tree/CMlMid.h"
#include "MathMLConvert/tree/CMlMultiScript.h"
#include "MathMLConvert/tree/CMlRoot.h"
#include "MathMLConvert/tree/CMlScript.h"
#include "MathMLConvert/tree/CMlSum.h"
#include "MathMLConvert/tree/CMlUnderOver.h"
#include "MathMLConvert/tree/CMlUpperLowerHorizontal.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

// Selectors that share a reader.
// clang-format off
enum V3Selector : int {
  // Selectors 0 to 12 index kFences directly, so its thirteen rows must stay in selector order.
  kV3LastFence = 12,
  kV3SubScript = 15,
  kV3UnderBar = 16,
  kV3LeftArrowText = 18,
  kV3RightArrowText = 19,
  kV3SingleSideIntegral = 21,
  kV3TripleSideIntegral = 23,
  kV3SingleUnderIntegral = 24,
  kV3UpperBrace = 27,
  // First row of kBigOperators: selector 31 minus 29 is row 2, the product with limits above and
  // below.
  kV3Sum = 29,
  kV3InlineCoproduct = 34,
  kV3IntegralOperator = 42,
  kV3UnderArrowSlot = 46,
};
// clang-format on

// The stretchy kinds of the thirteen fence templates.
struct FenceKinds {
  // The reader passes -1 to CMlFence instead of a kind for a side the variation leaves out.
  int left, right;
};
// clang-format off
constexpr FenceKinds kFences[] = {
    {EQVAR_langle, EQVAR_rangle},     {EQVAR_lparen, EQVAR_rparen},
    {EQVAR_lbrace, EQVAR_rbrace},     {EQVAR_lbracket, EQVAR_rbracket},
    {EQVAR_vline, EQVAR_vline},       {EQVAR_vertical_double_line, EQVAR_vertical_double_line},
    {EQVAR_lfloor, EQVAR_rfloor},     {EQVAR_lceil, EQVAR_rceil},
    {EQVAR_lbracket, EQVAR_lbracket}, {EQVAR_rbracket, EQVAR_rbracket},
    {EQVAR_rbracket, EQVAR_lbracket}, {EQVAR_lbracket, EQVAR_rparen},
    {EQVAR_lparen, EQVAR_rbracket},
};
// clang-format on

// Big operators by selector from 29: the symbol and whether limits stand at
// the side ("inline").
struct BigOperator {
  int symbol;
  bool inlineLimits;
};
// clang-format off
constexpr BigOperator kBigOperators[] = {
    {kSymbolSum, false},   {kSymbolSum, true},    {kSymbolProduct, false}, {kSymbolProduct, true},
    {kSymbolCoproduct, false}, {kSymbolCoproduct, true}, {kSymbolBigCup, false}, {kSymbolBigCup, true},
    {kSymbolBigCap, false}, {kSymbolBigCap, true},
};
// clang-format on

constexpr int kLowBits2 = 0x03, kLowBits3 = 0x07;
constexpr int kDoubleBar = 1, kBelow = 1, kRootIndex = 1, kSmallFraction = 1, kDivisionNoQuotient = 1;
constexpr int kIntegralTemplateOptionStretchy = 1;  // template option: the sign is a stretchy shape
constexpr int kLimitSizeIndex = 1;

}  // namespace

const std::array<CMlMathType::TemplateReader, 49> CMlMathType::s_Read_v3_templ = [] {
  // Starts with null entries, and the lines below fill all 49. A selector left without a reader
  // would make Read_v3_templ call through a null member pointer.
  std::array<TemplateReader, 49> table{};
  for (int s = 0; s <= kV3LastFence; ++s) table[s] = &CMlMathType::Read_v3_templ_fence;
  table[13] = &CMlMathType::Read_v3_templ_root;
  table[14] = &CMlMathType::Read_v3_templ_fract;
  table[15] = &CMlMathType::Read_v3_templ_script;
  table[16] = table[17] = &CMlMathType::Read_v3_templ_bar;
  table[18] = table[19] = table[20] = &CMlMathType::Read_v3_templ_textarrow;
  for (int s = 21; s <= 26; ++s) table[s] = &CMlMathType::Read_v3_templ_integral;
  table[27] = table[28] = &CMlMathType::Read_v3_templ_hbrace;
  for (int s = 29; s <= 38; ++s) table[s] = &CMlMathType::Read_v3_templ_bigop;
  table[39] = &CMlMathType::Read_v3_templ_lim;
  table[40] = &CMlMathType::Read_v3_templ_ldiv;
  table[41] = &CMlMathType::Read_v3_templ_slfract;
  table[42] = table[43] = &CMlMathType::Read_v3_templ_op;
  table[44] = &CMlMathType::Read_v3_templ_lscript;
  table[45] = &CMlMathType::Read_v3_templ_dirac;
  table[46] = table[47] = &CMlMathType::Read_v3_templ_slotarrow;
  table[48] = &CMlMathType::Read_v3_templ_oarc;
  return table;
}();

// The data holds the content, then one character for each side present, left before right.
// Variation 1 keeps the left side: left is true as 1 is not 2, and right is false.
int CMlMathType::Read_v3_templ_fence(int, unsigned char, int selector, int variation, int, CMlAttribute& attribute,
                                     CMlTemplate* parent, bool build) {
  const int sides = variation & kLowBits2;
  // Three elements with both sides, two with one. When skipping, variation 3 is counted like a
  // single side and not refused.
  if (!build) return Skip_v3_element(sides == 0 ? 3 : 2);
  if (sides == 3) return Refuse("Read_v3_ParBoxClass");
  const FenceKinds& kinds = kFences[selector];
  const bool left = sides != 2, right = sides != 1;
  CMlAttribute working = attribute;
  auto* fence = new CMlFence(left && right ? EQTEMP_left_right
                             : left        ? EQTEMP_left
                                           : EQTEMP_right,
                             left ? kinds.left : -1, right ? kinds.right : -1);
  parent->AddChild(fence);
  fence->SetAttribute(attribute);
  if (!Slot3(working, fence->m_pContentBox)) return -1;
  for (bool leftSide : {true, false}) {
    // A side that is left out has no character in the data, so nothing may be read for it.
    if (leftSide ? !left : !right) continue;
    CMlAttribute side = working;
    // The character is read past, not built: the shape drawn comes from kFences. Anything but a
    // character-like element, an end record for instance, is refused.
    if (Read_v3_attributeOfElement(side, nullptr, false, false) != 1) return Refuse("Read_v3_ParBoxClass");
    if (leftSide)
      fence->SetLeftAttribute(side);
    else
      fence->SetRightAttribute(side);
  }
  return 1;
}

int CMlMathType::Read_v3_templ_root(int, unsigned char, int, int variation, int, CMlAttribute& attribute,
                                    CMlTemplate* parent, bool build) {
  // Bit 0 of the variation announces an index. Without it the second slot has no box and may be
  // missing, which the skipping call allows for by its second argument.
  const bool index = variation & kRootIndex;
  if (!build) return Skip_v3_element(2, !index);
  CMlAttribute working = attribute;
  auto* root = new CMlRoot(index ? EQTEMP_root_of : EQTEMP_sqrt);
  parent->AddChild(root);
  root->SetAttribute(attribute);
  return Slot3(working, root->m_pRadicandBox) && LastSlot3(working, index ? root->m_pIndexBox : nullptr) ? 1 : -1;
}

// Two slots, numerator first; both are required, whether building or skipping. Bit 0 of the
// variation picks the script-sized form.
int CMlMathType::Read_v3_templ_fract(int, unsigned char, int, int variation, int, CMlAttribute& attribute,
                                     CMlTemplate* parent, bool build) {
  if (!build) return Skip_v3_element(2);
  CMlAttribute working = attribute;
  auto* fraction =
      new CMlFraction((variation & kSmallFraction) ? EQTEMP_script_vertical_fraction : EQTEMP_vertical_fraction, -1);
  parent->AddChild(fraction);
  fraction->SetAttribute(attribute);
  return Slot3(working, fraction->GetNumeBox()) && Slot3(working, fraction->GetDenoBox()) ? 1 : -1;
}

// Scripts: 0 superscript, 1 subscript, 2 both; the base is the object
// before the template, so the construct's base box stays empty.
namespace {
struct ScriptShape {
  // Template numbers for scripts after the base and before it; the reader uses one of the two,
  // depending on the selector.
  int right, left;
  // Which slots get a box. The data has the lower slot first, so a lone superscript still has a
  // lower slot to be read past.
  bool lower, upper;
};
// clang-format off
constexpr ScriptShape kScripts[] = {
    {EQTEMP_superscript, EQTEMP_lsuperscript, false, true},
    {EQTEMP_subscript, EQTEMP_lsubscript, true, false},
    {EQTEMP_subscript_superscript, EQTEMP_lsubscript_lsuperscript, true, true},
};
// clang-format on
}  // namespace

int CMlMathType::Read_v3_templ_script(int, unsigned char, int selector, int variation, int, CMlAttribute& attribute,
                                      CMlTemplate* parent, bool build) {
  const int shape = variation & kLowBits2;
  // For a lone subscript the upper slot may be missing. The test for shape 3 must come first,
  // since kScripts has three rows.
  if (!build) return Skip_v3_element(2, shape < 3 && !kScripts[shape].upper);
  // The reader serves selector 15 directly and selector 44 through Read_v3_templ_lscript; any
  // selector but 15 puts the scripts before the base.
  const bool before = selector != kV3SubScript;
  // After the base, variation 3 is accepted without reading a slot, and Read_v3_templ then expects
  // the end record at once. Before the base it is refused.
  if (shape == 3) return before ? Refuse("Read_v3_templ_lscript") : 1;
  const ScriptShape& s = kScripts[shape];
  CMlAttribute working = attribute;
  // One pair of scripts on one side, none on the other, so index 0 is the pair used below.
  auto* script = before ? new CMlMultiScript(1, 0) : new CMlMultiScript(0, 1);
  if (before)
    script->SetLeftTemplateNumber(0, s.left);
  else
    script->SetRightTemplateNumber(0, s.right);
  parent->AddChild(script);
  script->SetAttribute(attribute);
  CMlTemplate* down = before ? script->GetLeftDownScriptBox(0) : script->GetRightDownScriptBox(0);
  CMlTemplate* up = before ? script->GetLeftUpScriptBox(0) : script->GetRightUpScriptBox(0);
  return Slot3(working, s.lower ? down : nullptr) && LastSlot3(working, s.upper ? up : nullptr) ? 1 : -1;
}

int CMlMathType::Read_v3_templ_lscript(int depth, unsigned char options, int selector, int variation,
                                       int templateOptions, CMlAttribute& attribute, CMlTemplate* parent, bool build) {
  return Read_v3_templ_script(depth, options, selector, variation, templateOptions, attribute, parent, build);
}

// Selector 16 puts the bar under the content and 17 over it; bit 0 of the variation doubles it.
// The record has one slot and no character of its own.
int CMlMathType::Read_v3_templ_bar(int, unsigned char, int selector, int variation, int, CMlAttribute& attribute,
                                   CMlTemplate* parent, bool build) {
  if (!build) return Skip_v3_element(1);
  CMlAttribute working = attribute;
  auto* bar = new CMlUnderOver(selector == kV3UnderBar ? EQTEMP_under : EQTEMP_over,
                               (variation & kDoubleBar) ? EQVAR_horizontal_double_line : EQVAR_hline);
  parent->AddChild(bar);
  bar->SetAttribute(attribute);
  return Slot3(working, bar->m_pContentBox) ? 1 : -1;
}

// The data holds the text slot and then the arrow character. Selector 18 points left, 19 right,
// and 20 both ways.
int CMlMathType::Read_v3_templ_textarrow(int, unsigned char, int selector, int variation, int, CMlAttribute& attribute,
                                         CMlTemplate* parent, bool build) {
  if (!build) return Skip_v3_element(2);
  const int kind = selector == kV3LeftArrowText    ? EQVAR_leftarrow
                   : selector == kV3RightArrowText ? EQVAR_rightarrow
                                                   : EQVAR_leftrightarrow;
  // When the target cannot hold the arrow, its text is dropped too. The same two elements are
  // still skipped, so the end record is found where Read_v3_templ expects it.
  if (!CMlEntities::CanImportVariableUnderOverLongArrow(kind, m_param.platform, m_param.version)) {
    Warn("long arrow");
    return Skip_v3_element(2);
  }
  const bool below = variation & kBelow;
  CMlAttribute working = attribute;
  auto* arrow = new CMlLongArrow(below ? EQTEMP_longarrow_under : EQTEMP_longarrow_over, kind);
  parent->AddChild(arrow);
  arrow->SetAttribute(attribute);
  // Bit 0 of the variation picks the box under the arrow, otherwise the one over it; the data has
  // one slot in either case.
  if (!Slot3(working, below ? arrow->m_pLowerBox : arrow->m_pUpperBox)) return -1;
  // The definitions before the arrow character replace the attribute given to the arrow above, so
  // this has to follow the text slot in the data and the SetAttribute call.
  return Read_v3_attributeOfElement(working, arrow, true, false) == 1 ? 1 : Refuse("Read_v3_templ_textarrow");
}

int CMlMathType::Read_v3_templ_integral(int, unsigned char, int selector, int variation, int templateOptions,
                                        CMlAttribute& attribute, CMlTemplate* parent, bool build) {
  const bool side = selector <= kV3TripleSideIntegral;
  // Each group of three selectors counts up from one sign: 22 gives 22 - 21 + 1 = 2 with side
  // limits, and 26 gives 26 - 24 + 1 = 3 with limits above and below.
  const int signs = (side ? selector - kV3SingleSideIntegral : selector - kV3SingleUnderIntegral) + 1;
  return Read_v3_BigOpBoxClassIntegral(side, signs, variation, templateOptions, attribute, parent, build);
}

// The data holds the body, the lower limit, the upper limit and then one character for each sign.
// The variation picks contour and template from one of four tables, by limit position and by
// whether there is a single sign.
int CMlMathType::Read_v3_BigOpBoxClassIntegral(bool sideLimits, int signCount, int variation, int templateOptions,
                                               CMlAttribute& attribute, CMlTemplate* parent, bool build) {
  // (contour, template) by the low bits of the variation; -1: refused.
  struct Shape {
    int contour, number;
  };
  // Eight rows, because this table is indexed with three bits of the variation; the other three
  // take two bits and have four rows. Variation 4 gives a contour integral with a lower limit.
  static constexpr Shape kSingleSide[] = {{EQINTEGRAL_INT, EQTEMP_int_box},
                                          {EQINTEGRAL_INT, EQTEMP_int_sub_box},
                                          {EQINTEGRAL_INT, EQTEMP_int_sub_super_box},
                                          {EQINTEGRAL_OINT, EQTEMP_int_box},
                                          {EQINTEGRAL_OINT, EQTEMP_int_sub_box},
                                          {-1, -1},
                                          {-1, -1},
                                          {-1, -1}};
  static constexpr Shape kMultipleSide[] = {{EQINTEGRAL_INT, EQTEMP_int_box},
                                            {EQINTEGRAL_INT, EQTEMP_int_sub_box},
                                            {EQINTEGRAL_OINT, EQTEMP_int_box},
                                            {EQINTEGRAL_OINT, EQTEMP_int_sub_box}};
  static constexpr Shape kSingleUnder[] = {{EQINTEGRAL_INT, EQTEMP_int_under_over_box},
                                           {EQINTEGRAL_INT, EQTEMP_int_under_box},
                                           {EQINTEGRAL_OINT, EQTEMP_int_under_box},
                                           {-1, -1}};
  // The order differs from the single sign: here variation 0 is the contour form and 1 the plain
  // one.
  static constexpr Shape kMultipleUnder[] = {
      {EQINTEGRAL_OINT, EQTEMP_int_under_box}, {EQINTEGRAL_INT, EQTEMP_int_under_box}, {-1, -1}, {-1, -1}};
  Shape shape;
  if (sideLimits)
    shape = signCount == 1 ? kSingleSide[variation & kLowBits3] : kMultipleSide[variation & kLowBits2];
  else
    shape = signCount == 1 ? kSingleUnder[variation & kLowBits2] : kMultipleUnder[variation & kLowBits2];
  // Tested before anything is read and also when skipping, so a refused variation fails in both
  // modes.
  if (shape.number < 0) return Refuse("Read_v3_templ_integ");
  const bool holds = CMlEntities::CanImportIntegralData(shape.contour, signCount, m_param.platform, m_param.version);
  if (!holds) Warn("Integral");
  // An integral the target cannot hold is passed over like one that is not to be built: three
  // slots, then signCount characters, so a double integral has five elements.
  if (!holds || !build) return Skip_v3_element(3) == 1 && Skip_v3_element(signCount) == 1 ? 1 : -1;
  CMlAttribute working = attribute;
  // The limits get an attribute of their own, so their smaller or larger size does not touch the
  // body and the sign characters read with working.
  CMlAttribute limits = attribute;
  limits.m_dSize = GetFontSize(kLimitSizeIndex, kSizeUnitPoints, attribute.m_dSize);
  auto* integral =
      new CMlIntegral(shape.number, (templateOptions & kIntegralTemplateOptionStretchy) == 0, shape.contour, signCount);
  parent->AddChild(integral);
  integral->SetAttribute(attribute);
  if (!Slot3(working, integral->m_pBodyBox) || !Slot3(limits, integral->m_pLowerBox) ||
      !Slot3(limits, integral->m_pUpperBox))
    return -1;
  // The sign count already went into CMlIntegral, so the characters are read with a null box just
  // to move past them.
  for (int i = 0; i < signCount; ++i)
    if (!Slot3(working, nullptr)) return -1;
  return 1;
}

int CMlMathType::Read_v3_templ_hbrace(int, unsigned char, int selector, int, int, CMlAttribute& attribute,
                                      CMlTemplate* parent, bool build) {
  // Base, label and the brace character. The same count is used below when the target cannot hold
  // the brace, which drops base and label as well.
  if (!build) return Skip_v3_element(3);
  const bool upper = selector == kV3UpperBrace;
  const int kind = upper ? EQVAR_overbrace : EQVAR_underbrace;
  const bool holds =
      upper ? CMlEntities::CanImportVariableUpperLowerHorizontalOverData(kind, m_param.platform, m_param.version)
            : CMlEntities::CanImportVariableUpperLowerHorizontalUnderData(kind, m_param.platform, m_param.version);
  if (!holds) {
    Warn("HFence");
    return Skip_v3_element(3);
  }
  CMlAttribute working = attribute;
  auto* brace = new CMlUpperLowerHorizontal(upper ? EQTEMP_upper_horizontal : EQTEMP_lower_horizontal, kind);
  parent->AddChild(brace);
  brace->SetAttribute(attribute);
  if (!Slot3(working, brace->m_pBaseBox) || !Slot3(working, brace->m_pLabelBox)) return -1;
  // Selector 27 is the upper brace and 28 the lower. The brace character is not built; the
  // definitions before it set the attribute of the brace.
  return Read_v3_attributeOfElement(working, brace, true, false) == 1 ? 1 : Refuse("Read_v3_HFenceBoxClass");
}

int CMlMathType::Read_v3_templ_bigop(int, unsigned char, int selector, int variation, int, CMlAttribute& attribute,
                                     CMlTemplate* parent, bool build) {
  // Selectors 29 to 38 match the ten rows, two for each symbol: limits above and below first, at
  // the side second.
  const BigOperator& op = kBigOperators[selector - kV3Sum];
  const int bits = variation & kLowBits2;
  int number = -1;
  // The side-limit coproduct refuses variations 2 and 3, while the other side-limit operators look
  // at bit 0 alone: for them 2 means a lower limit and 3 both limits.
  if (selector == kV3InlineCoproduct)
    number = bits == 0 ? EQTEMP_op_sub_box : bits == 1 ? EQTEMP_op_sub_super_box : -1;
  else if (op.inlineLimits)
    number = (variation & 1) ? EQTEMP_op_sub_super_box : EQTEMP_op_sub_box;
  else
    number = bits == 0 ? EQTEMP_op_under_box : bits == 1 ? EQTEMP_op_under_over_box : bits == 2 ? EQTEMP_op_box : -1;
  if (number < 0) return Refuse("Read_v3_BigOpBoxClass");
  return Read_v3_BigOpBoxClass(op.symbol, number, attribute, parent, build);
}

int CMlMathType::Read_v3_BigOpBoxClass(int symbolId, int templateNumber, CMlAttribute& attribute, CMlTemplate* parent,
                                       bool build) {
  // Body, lower limit, upper limit and the operator character are all in the data, whatever the
  // template number; limits that are not used are read past.
  if (!build) return Skip_v3_element(4);
  // A range test on the template numbers, so it depends on their numeric order; a new number
  // placed between these two would count as having a lower limit.
  const bool lower = templateNumber >= EQTEMP_op_sub_box && templateNumber <= EQTEMP_op_under_over_box;
  const bool upper = templateNumber == EQTEMP_op_sub_super_box || templateNumber == EQTEMP_op_under_over_box;
  CMlAttribute working = attribute;
  auto* sum = new CMlSum(templateNumber, symbolId);
  parent->AddChild(sum);
  sum->SetAttribute(attribute);
  if (!Slot3(working, sum->m_pBodyBox) || !Slot3(working, lower ? sum->m_pLowerBox : nullptr) ||
      !Slot3(working, upper ? sum->m_pUpperBox : nullptr))
    return -1;
  return Read_v3_attributeOfElement(working, sum, true, false) == 1 ? 1 : Refuse("Read_v3_BigOpBoxClass");
}

// Three slots: base, lower, upper. Variation 0 has a script above, 1 below, 2 both. With 0 the
// lower slot is still read past, and with 1 the upper one may be missing.
int CMlMathType::Read_v3_templ_lim(int, unsigned char, int, int variation, int, CMlAttribute& attribute,
                                   CMlTemplate* parent, bool build) {
  static constexpr int kTemplates[] = {EQTEMP_over_script, EQTEMP_under_script, EQTEMP_under_over_script};
  const int bits = variation & kLowBits2;
  // Must come before kTemplates is indexed, as it has three entries. It stands ahead of the build
  // test, so variation 3 is also refused when skipping.
  if (bits == 3) return Refuse("Read_v3_templ_lim");
  const int number = kTemplates[bits];
  if (!build) return Skip_v3_element(3, number == EQTEMP_under_script);
  CMlAttribute working = attribute;
  auto* script = new CMlScript(number);
  parent->AddChild(script);
  script->SetAttribute(attribute);
  const bool lower = number != EQTEMP_over_script, upper = number != EQTEMP_under_script;
  return Slot3(working, script->m_pBaseBox) && Slot3(working, lower ? script->m_pLowerBox : nullptr) &&
                 LastSlot3(working, upper ? script->m_pUpperBox : nullptr)
             ? 1
             : -1;
}

// The meaning of the variation bit is the opposite of version 5's.
int CMlMathType::Read_v3_templ_ldiv(int, unsigned char, int, int variation, int, CMlAttribute& attribute,
                                    CMlTemplate* parent, bool build) {
  // Variation 0 has a quotient and 1 has none. The quotient is the second slot and goes into the
  // denominator box; without one, that slot may be missing.
  const bool quotient = !(variation & kDivisionNoQuotient);
  if (!build) return Skip_v3_element(2, !quotient);
  CMlAttribute working = attribute;
  auto* division = new CMlFraction(quotient ? EQTEMP_division_quotient : EQTEMP_division, -1);
  parent->AddChild(division);
  division->SetAttribute(attribute);
  return Slot3(working, division->GetNumeBox()) && LastSlot3(working, quotient ? division->GetDenoBox() : nullptr) ? 1
                                                                                                                   : -1;
}

int CMlMathType::Read_v3_templ_slfract(int, unsigned char, int, int variation, int, CMlAttribute& attribute,
                                       CMlTemplate* parent, bool build) {
  static constexpr int kTemplates[] = {EQTEMP_diagonal_fraction, EQTEMP_slash_fraction,
                                       EQTEMP_script_diagonal_fraction};
  if (!build) return Skip_v3_element(2);
  // The two bits can give 3 but kTemplates has three entries, hence the refusal before the lookup.
  // It applies when building; skipping passes over two slots for any variation.
  const int bits = variation & kLowBits2;
  if (bits == 3) return Refuse("Read_v3_templ_slfract");
  CMlAttribute working = attribute;
  auto* fraction = new CMlFraction(kTemplates[bits], -1);
  parent->AddChild(fraction);
  fraction->SetAttribute(attribute);
  return Slot3(working, fraction->GetNumeBox()) && Slot3(working, fraction->GetDenoBox()) ? 1 : -1;
}

// Four elements: one that is read past, the lower limit, the upper limit and last the base. The
// limits that the variation does not use stay in the data and are read with a null box.
int CMlMathType::Read_v3_templ_op(int, unsigned char, int selector, int variation, int, CMlAttribute& attribute,
                                  CMlTemplate* parent, bool build) {
  // Upper only, lower only, both.
  static constexpr int kIntegralStyle[] = {EQTEMP_op_super, EQTEMP_op_sub, EQTEMP_op_sub_super};
  static constexpr int kSumStyle[] = {EQTEMP_op_over, EQTEMP_op_under, EQTEMP_op_under_over};
  if (!build) return Skip_v3_element(4);
  const int bits = variation & kLowBits2;
  if (bits == 3) return Refuse(selector == kV3IntegralOperator ? "Read_v3_templ_intop" : "Read_v3_templ_sumop");
  CMlAttribute working = attribute;
  auto* script = new CMlScript(selector == kV3IntegralOperator ? kIntegralStyle[bits] : kSumStyle[bits]);
  parent->AddChild(script);
  script->SetAttribute(attribute);
  // Variation 0 has an upper limit, 1 a lower one, 2 both, in step with the columns of the two
  // style tables.
  const bool lower = bits != 0, upper = bits != 1;
  return Slot3(working, nullptr) && Slot3(working, lower ? script->m_pLowerBox : nullptr) &&
                 Slot3(working, upper ? script->m_pUpperBox : nullptr) && Slot3(working, script->m_pBaseBox)
             ? 1
             : -1;
}

int CMlMathType::Read_v3_templ_dirac(int, unsigned char, int, int variation, int, CMlAttribute& attribute,
                                     CMlTemplate* parent, bool build) {
  const int part = variation & kLowBits2;
  // Two slots come first in each form. The full form adds three characters, left bracket, bar and
  // right bracket, to make five; a single side adds two, to make four.
  if (!build) return Skip_v3_element(part == 0 ? 5 : 4);
  if (part == 3) return Refuse("Read_v3_templ_dirac");
  // Part 1 is the left half alone and part 2 the right half alone; the side without an angle
  // bracket is closed by the bar.
  const bool bra = part != 2, ket = part != 1;
  CMlAttribute working = attribute;
  auto* fence = new CMlFence(EQTEMP_left_right, bra ? EQVAR_langle : EQVAR_vline, ket ? EQVAR_rangle : EQVAR_vline);
  parent->AddChild(fence);
  fence->SetAttribute(attribute);
  // Reads one of the fence's own characters and gives its attribute to node, if there is one.
  // Comparing the result of Refuse turns the int into the bool that the chains below need.
  auto character = [&](CMlBase* node) {
    return Read_v3_attributeOfElement(working, node, node != nullptr, false) == 1 || Refuse("Read_v3_templ_dirac") > 0;
  };
  if (bra && ket) {
    auto* mid = new CMlMid(EQVAR_vline);
    // The bar becomes a CMlMid inside the fence, and both slots go into its boxes rather than into
    // the content box itself.
    fence->m_pContentBox->AddChild(mid);
    mid->SetAttribute(working);
    return Slot3(working, mid->m_pLeftBox) && Slot3(working, mid->m_pRightBox) && character(fence) && character(mid) &&
                   character(nullptr)
               ? 1
               : -1;
  }
  // The unused half still has its slot in the data. The angle bracket sets the fence's attribute:
  // for the left half it is the first character, for the right half the second, and the bar is
  // read past.
  return Slot3(working, bra ? fence->m_pContentBox : nullptr) && Slot3(working, ket ? fence->m_pContentBox : nullptr) &&
                 character(bra ? fence : nullptr) && character(ket ? fence : nullptr)
             ? 1
             : -1;
}

int CMlMathType::Read_v3_templ_slotarrow(int, unsigned char, int selector, int variation, int, CMlAttribute& attribute,
                                         CMlTemplate* parent, bool build) {
  static constexpr int kKinds[] = {EQVAR_leftarrow, EQVAR_rightarrow, EQVAR_leftrightarrow};
  if (!build) return Skip_v3_element(1);
  // Gives 0 left, 1 right, 2 both ways; 3 would lie outside kKinds and is refused.
  const int bits = variation & kLowBits2;
  if (bits == 3) return Refuse("Read_v3_templ_slotarrow");
  const bool under = selector == kV3UnderArrowSlot;
  const int kind = kKinds[bits];
  const bool holds = under ? CMlEntities::CanImportVariableUnderArrow(kind, m_param.platform, m_param.version)
                           : CMlEntities::CanImportVariableOverArrow(kind, m_param.platform, m_param.version);
  // Skips the one slot, so the content under or over the arrow is dropped with it while the
  // position stays right for the end record.
  if (!holds) {
    Warn(under ? "Underarrow" : "Overarrow");
    return Skip_v3_element(1);
  }
  CMlAttribute working = attribute;
  auto* arrow = new CMlUnderOver(under ? EQTEMP_underarrow : EQTEMP_overarrow, kind);
  parent->AddChild(arrow);
  arrow->SetAttribute(attribute);
  return Slot3(working, arrow->m_pContentBox) ? 1 : -1;
}

// Made from the same class as the bar, with an arc as the shape. The variation is not looked at,
// and the single slot is required.
int CMlMathType::Read_v3_templ_oarc(int, unsigned char, int, int, int, CMlAttribute& attribute, CMlTemplate* parent,
                                    bool build) {
  if (!build) return Skip_v3_element(1);
  CMlAttribute working = attribute;
  auto* arc = new CMlUnderOver(EQTEMP_over, EQVAR_overparen);
  parent->AddChild(arc);
  arc->SetAttribute(attribute);
  return Slot3(working, arc->m_pContentBox) ? 1 : -1;
}
