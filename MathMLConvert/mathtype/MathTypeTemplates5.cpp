// Version 5 templates: fences, roots, fractions, bars, arrows, braces,
// scripts, bra-kets, accents over a slot, strikes and boxes.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/mathtype/CMlMathType.h"
#include "MathMLConvert/mathtype/MtefNumbers.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlFence.h"
#include "MathMLConvert/tree/CMlFraction.h"
#include "MathMLConvert/tree/CMlLongArrow.h"
#include "MathMLConvert/tree/CMlMid.h"
#include "MathMLConvert/tree/CMlMultiScript.h"
#include "MathMLConvert/tree/CMlRoot.h"
#include "MathMLConvert/tree/CMlTempBox.h"
#include "MathMLConvert/tree/CMlThrough.h"
#include "MathMLConvert/tree/CMlUnderOver.h"
#include "MathMLConvert/tree/CMlUpperLowerHorizontal.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

// Fence sides present.
constexpr int kFenceLeft = 1, kFenceRight = 2;
// Fraction variation bits.
constexpr int kFractionSmall = 1, kFractionSlash = 2, kFractionBaseline = 4;
// Arrow variation bits.
constexpr int kArrowDouble = 1, kArrowHarpoon = 2, kArrowTop = 4, kArrowBottom = 8;
// In a single arrow the two bits together give a double-headed one. In a pair of arrows or
// harpoons they pick which unequal pair is drawn, the left bit being tested first, and with
// neither set the pair is the equal one.
constexpr int kArrowLeft = 0x10, kArrowRight = 0x20;
// Vector arrow variation bits.
constexpr int kVecLeft = 1, kVecRight = 2, kVecUnder = 4, kVecHarpoon = 8;
// Strike variation bits.
constexpr int kStrikeHorizontal = 1, kStrikeUp = 2, kStrikeDown = 4;
// Box variation bits.
constexpr int kBoxLeft = 2, kBoxRight = 4, kBoxTop = 8, kBoxBottom = 0x10;
// Interval sides: the low and the next four bits of the variation.
constexpr int kIntervalSideBits = 4;
// Indexed by the four-bit value of a side, so either end can take any of the four shapes. The
// index must be checked against 3 before use.
constexpr int kIntervalKinds[] = {EQVAR_lparen, EQVAR_rparen, EQVAR_lbracket, EQVAR_rbracket};
// Variation bit: the brace above; the quotient present; both bars doubled;
// scripts before the base; the index of a root present.
constexpr int kBraceAbove = 1, kDivisionQuotient = 1, kDoubleBar5 = 1, kScriptsBefore = 1, kRootIndex5 = 1;
// Bra-ket parts.
constexpr int kBra = 1, kKet = 2;

}  // namespace

// A null box means the object is read without being built, which keeps the reader in step with the
// records. The result is true only when the read gives exactly 1. A 0 is reported as a missing
// object, while other values are passed up as false with no further report from here.
bool CMlMathType::Slot5(CMlAttribute& working, CMlTemplate* box) {
  const int result = Read_v5_element(working, box, box != nullptr);
  if (result == 0) return Fail("Read_v5_templ");  // an object is missing
  return result == 1;
}

// For a trailing slot that may be left out. If no box wants it and the record has already ended,
// that counts as success and nothing is read. A slot that has a box must still supply its object,
// since the call then falls through to Slot5.
bool CMlMathType::LastSlot5(CMlAttribute& working, CMlTemplate* box) {
  return (!box && AtRecordEnd(MtefForm::kVersion5)) || Slot5(working, box);
}

// clang-format off
const std::array<CMlMathType::TemplateReader, 38> CMlMathType::s_Read_v5_templ = {
    &CMlMathType::Read_v5_templ_angle,   &CMlMathType::Read_v5_templ_paren,    &CMlMathType::Read_v5_templ_brace,
    &CMlMathType::Read_v5_templ_brack,   &CMlMathType::Read_v5_templ_bar,      &CMlMathType::Read_v5_templ_dbar,
    &CMlMathType::Read_v5_templ_floor,   &CMlMathType::Read_v5_templ_ceiling,  &CMlMathType::Read_v5_templ_obrack,
    &CMlMathType::Read_v5_templ_interval, &CMlMathType::Read_v5_templ_root,    &CMlMathType::Read_v5_templ_fract,
    &CMlMathType::Read_v5_templ_ubar,    &CMlMathType::Read_v5_templ_obar,     &CMlMathType::Read_v5_templ_arrow,
    &CMlMathType::Read_v5_templ_integ,   &CMlMathType::Read_v5_templ_sum,      &CMlMathType::Read_v5_templ_prod,
    &CMlMathType::Read_v5_templ_coprod,  &CMlMathType::Read_v5_templ_union,    &CMlMathType::Read_v5_templ_inter,
    &CMlMathType::Read_v5_templ_intop,   &CMlMathType::Read_v5_templ_sumop,    &CMlMathType::Read_v5_templ_lim,
    &CMlMathType::Read_v5_templ_hbrace,  &CMlMathType::Read_v5_templ_hbrack,   &CMlMathType::Read_v5_templ_ldiv,
    &CMlMathType::Read_v5_templ_sub,     &CMlMathType::Read_v5_templ_sup,      &CMlMathType::Read_v5_templ_subsup,
    &CMlMathType::Read_v5_templ_dirac,   &CMlMathType::Read_v5_templ_vec,      &CMlMathType::Read_v5_templ_tilde,
    &CMlMathType::Read_v5_templ_hat,     &CMlMathType::Read_v5_templ_arc,      &CMlMathType::Read_v5_templ_jstatus,
    &CMlMathType::Read_v5_templ_strike,  &CMlMathType::Read_v5_templ_box,
};
// clang-format on

// --- Fences ---

int CMlMathType::Read_v5_ParBoxClass(int leftKind, int rightKind, int variation, CMlAttribute& attribute,
                                     CMlTemplate* parent, bool build) {
  // Variation 1 gives a left fence alone, 2 a right one alone and 3 both. Higher bits are masked
  // off and play no part.
  const bool left = variation & kFenceLeft, right = variation & kFenceRight;
  if (!left && !right) return Refuse("Read_v5_ParBoxClass");
  // The count is the content slot plus one character for each side present, so 3 with both sides
  // and 2 with one. It has to match what the building path below consumes, or the next template
  // would start in the wrong place.
  if (!build) return Skip_v5_element(left && right ? 3 : 2);
  // Reads go through this copy, so formatting picked up inside the slot can reach the side
  // characters while the caller's attribute stays as it came in for the SetAttribute call on the
  // fence.
  CMlAttribute working = attribute;
  auto* fence = new CMlFence(left && right ? EQTEMP_left_right
                             : left        ? EQTEMP_left
                                           : EQTEMP_right,
                             left ? leftKind : -1, right ? rightKind : -1);
  // The fence joins the tree before its slot is read, so an early return on a failed read leaves
  // it attached to the parent and not held by a lost local pointer.
  parent->AddChild(fence);
  fence->SetAttribute(attribute);
  if (!Slot5(working, fence->m_pContentBox)) return -1;
  // Each side takes the records that stand before its own character.
  for (int side : {kFenceLeft, kFenceRight}) {
    if (!(variation & side)) continue;
    // Both sides start afresh from the state after the content, so formatting read for the left
    // character does not carry over to the right one.
    CMlAttribute sideAttribute = working;
    // No node is handed over here, unlike in the other templates: the formatting comes back
    // through sideAttribute, because the two sides of one fence can differ and are set separately
    // below.
    const int result = Read_v5_attributeOfElement(sideAttribute, nullptr, false, true);
    if (result != 1) return result == 0 ? Refuse("Read_v5_ParBoxClass") : -1;
    if (side == kFenceLeft)
      fence->SetLeftAttribute(sideAttribute);
    else
      fence->SetRightAttribute(sideAttribute);
  }
  return 1;
}

// Stamps out readers that differ only in their pair of characters. The long parameter list is the
// one the s_Read_v5_templ table demands of its entries; the unnamed parameters are not used here.
#define MTEF_FENCE_READER(name, left, right)                                                                       \
  int CMlMathType::name(int, unsigned char, int, int variation, int, CMlAttribute& attribute, CMlTemplate* parent, \
                        bool build) {                                                                              \
    return Read_v5_ParBoxClass(left, right, variation, attribute, parent, build);                                  \
  }
// With variation 1 this passes on the left angle, and the shared reader puts -1 in place of the
// right kind.
MTEF_FENCE_READER(Read_v5_templ_angle, EQVAR_langle, EQVAR_rangle)
MTEF_FENCE_READER(Read_v5_templ_paren, EQVAR_lparen, EQVAR_rparen)
MTEF_FENCE_READER(Read_v5_templ_brace, EQVAR_lbrace, EQVAR_rbrace)
MTEF_FENCE_READER(Read_v5_templ_brack, EQVAR_lbracket, EQVAR_rbracket)
MTEF_FENCE_READER(Read_v5_templ_bar, EQVAR_vline, EQVAR_vline)
MTEF_FENCE_READER(Read_v5_templ_dbar, EQVAR_vertical_double_line, EQVAR_vertical_double_line)
MTEF_FENCE_READER(Read_v5_templ_floor, EQVAR_lfloor, EQVAR_rfloor)
MTEF_FENCE_READER(Read_v5_templ_ceiling, EQVAR_lceil, EQVAR_rceil)
MTEF_FENCE_READER(Read_v5_templ_obrack, EQVAR_lbbracket, EQVAR_rbbracket)
#undef MTEF_FENCE_READER

int CMlMathType::Read_v5_templ_interval(int, unsigned char, int, int variation, int, CMlAttribute& attribute,
                                        CMlTemplate* parent, bool build) {
  // Content and two characters, since an interval has both ends whatever its variation. The range
  // check comes later, so a skipped interval is not examined for valid sides.
  if (!build) return Skip_v5_element(3);
  // A variation of 0x12 gives left 2 and right 1, that is a left bracket and a right parenthesis,
  // as in a half-open interval closed on the left.
  const int left = variation & 0x0F, right = (variation >> kIntervalSideBits) & 0x0F;
  // Four bits can hold up to 15 but the table has four entries, so this test must stay ahead of
  // the lookups.
  if (left > 3 || right > 3) return Refuse("Read_v5_templ_interval");
  CMlAttribute working = attribute;
  auto* fence = new CMlFence(EQTEMP_left_right, kIntervalKinds[left], kIntervalKinds[right]);
  parent->AddChild(fence);
  fence->SetAttribute(attribute);
  if (!Slot5(working, fence->m_pContentBox)) return -1;
  // One of the two characters gives the whole fence its formatting.
  const bool fromLeft = left != 0;
  // Both characters have to be read to move past them, but only one is applied to the fence. With
  // variation 0x12 the left value is 2, so the first character formats it; with 0x30 the left
  // value is 0, so the second does.
  for (int i = 0; i < 2; ++i) {
    const bool applies = (i == 0) == fromLeft;
    if (Read_v5_attributeOfElement(working, applies ? fence : nullptr, applies, false) != 1)
      return Refuse("Read_v5_templ_interval");
  }
  return 1;
}

// --- Roots, fractions, bars ---

int CMlMathType::Read_v5_templ_root(int, unsigned char, int, int variation, int, CMlAttribute& attribute,
                                    CMlTemplate* parent, bool build) {
  // The whole value is compared and not a single bit, so 2 or 3 is refused, and this happens even
  // when the template would only be skipped.
  if (variation != 0 && variation != kRootIndex5) return Refuse("Read_v5_templ_root");
  const bool index = variation == kRootIndex5;
  // The flag is set in the same case in which the building path lets LastSlot5 accept an absent
  // second object: a root without an index. The two paths must agree on this.
  if (!build) return Skip_v5_element(2, !index);
  CMlAttribute working = attribute;
  auto* root = new CMlRoot(index ? EQTEMP_root_of : EQTEMP_sqrt);
  parent->AddChild(root);
  root->SetAttribute(attribute);
  // The radicand comes first in the records and the index second. For a square root the second
  // slot is read with no box, or passed over if the record ends there.
  return Slot5(working, root->m_pRadicandBox) && LastSlot5(working, index ? root->m_pIndexBox : nullptr) ? 1 : -1;
}

int CMlMathType::Read_v5_templ_fract(int, unsigned char, int, int variation, int, CMlAttribute& attribute,
                                     CMlTemplate* parent, bool build) {
  if (!build) return Skip_v5_element(2);
  const bool slash = variation & kFractionSlash;
  // The small bit wins over the baseline bit, and the baseline bit counts only together with the
  // slash bit. Variation 2 is diagonal, 3 script diagonal, 6 a slash fraction, and 4 alone stays
  // vertical.
  int number = slash ? EQTEMP_diagonal_fraction : EQTEMP_vertical_fraction;
  if (variation & kFractionSmall)
    number = slash ? EQTEMP_script_diagonal_fraction : EQTEMP_script_vertical_fraction;
  else if ((variation & kFractionBaseline) && slash)
    number = EQTEMP_slash_fraction;
  CMlAttribute working = attribute;
  auto* fraction = new CMlFraction(number, -1);
  parent->AddChild(fraction);
  fraction->SetAttribute(attribute);
  // The numerator must be read before the denominator, as both come from the same stream. A
  // failure in the first stops the second from being tried.
  return Slot5(working, fraction->GetNumeBox()) && Slot5(working, fraction->GetDenoBox()) ? 1 : -1;
}

namespace {
// Compares the whole variation, so exactly 1 gives the double line and any other value the single
// one.
int BarKind(int variation) { return variation == kDoubleBar5 ? EQVAR_horizontal_double_line : EQVAR_hline; }
}  // namespace

int CMlMathType::Read_v5_templ_ubar(int, unsigned char, int, int variation, int, CMlAttribute& attribute,
                                    CMlTemplate* parent, bool build) {
  // A bar has its slot and no character after it, so the count is 1, where the accents and vector
  // arrows need 2.
  if (!build) return Skip_v5_element(1);
  CMlAttribute working = attribute;
  auto* bar = new CMlUnderOver(EQTEMP_under, BarKind(variation));
  parent->AddChild(bar);
  bar->SetAttribute(attribute);
  return Slot5(working, bar->m_pContentBox) ? 1 : -1;
}

// Takes the same steps as the bar below the slot, with the template number placing the line above.
int CMlMathType::Read_v5_templ_obar(int, unsigned char, int, int variation, int, CMlAttribute& attribute,
                                    CMlTemplate* parent, bool build) {
  if (!build) return Skip_v5_element(1);
  CMlAttribute working = attribute;
  auto* bar = new CMlUnderOver(EQTEMP_over, BarKind(variation));
  parent->AddChild(bar);
  bar->SetAttribute(attribute);
  return Slot5(working, bar->m_pContentBox) ? 1 : -1;
}

// --- Arrows ---

int CMlMathType::Read_v5_templ_arrow(int, unsigned char, int, int variation, int, CMlAttribute& attribute,
                                     CMlTemplate* parent, bool build) {
  const bool twoCharacters = variation & (kArrowDouble | kArrowHarpoon);
  // Two slots are stored even when only one is used, followed by one character for a plain arrow
  // or two for a pair.
  const int objects = twoCharacters ? 4 : 3;
  const bool left = variation & kArrowLeft, right = variation & kArrowRight;
  // The harpoon bit is tested before the double bit and wins if both are set. For example, 0x25 is
  // double, top and right, which selects EQVAR_sright_lleft_arrows, while 0x24 is a plain right
  // arrow with an upper slot. Only a plain arrow with no direction leaves the kind at -1.
  int kind = -1;
  if (variation & kArrowHarpoon)
    kind = left ? EQVAR_lright_sleft_harpoons : right ? EQVAR_sright_lleft_harpoons : EQVAR_lright_lleft_harpoons;
  else if (variation & kArrowDouble)
    kind = left ? EQVAR_lright_sleft_arrows : right ? EQVAR_sright_lleft_arrows : EQVAR_lright_lleft_arrows;
  else if (left || right)
    kind = left && right ? EQVAR_leftrightarrow : left ? EQVAR_leftarrow : EQVAR_rightarrow;
  // An arrow that cannot be expressed costs a warning and its own records, not the whole read, so
  // the objects are passed over and the outcome of the skip is returned.
  if (kind < 0) {
    Warn("long arrow");
    return Skip_v5_element(objects);
  }
  if (!build) return Skip_v5_element(objects);
  const bool top = variation & kArrowTop, bottom = variation & kArrowBottom;
  // Without a top or bottom slot there is no template number to choose, so the arrow is refused
  // and not passed over with a warning.
  if (!top && !bottom) return Refuse("Read_v5_templ_arrow");
  const int number = top && bottom ? EQTEMP_longarrow_under_over : top ? EQTEMP_longarrow_over : EQTEMP_longarrow_under;
  const bool holds = top && bottom
                         ? CMlEntities::CanImportVariableUnderOverLongArrow(kind, m_param.platform, m_param.version)
                         : CMlEntities::CanImportVariableOverLongArrow(kind, m_param.platform, m_param.version);
  // This has to be settled before the first slot is read and before a node is added, because the
  // skip count covers the complete set of objects.
  if (!holds) {
    Warn("long arrow");
    return Skip_v5_element(objects);
  }
  CMlAttribute working = attribute;
  auto* arrow = new CMlLongArrow(number, kind);
  parent->AddChild(arrow);
  arrow->SetAttribute(attribute);
  // The upper slot is read first, then the lower. One that the variation leaves out is still
  // consumed through a null box, and LastSlot5 would not fit here because characters follow.
  if (!Slot5(working, top ? arrow->m_pUpperBox : nullptr) || !Slot5(working, bottom ? arrow->m_pLowerBox : nullptr))
    return -1;
  // The first character supplies the formatting for the arrow node as a whole.
  if (Read_v5_attributeOfElement(working, arrow, true, false) != 1) return Refuse("Read_v5_templ_arrow");
  // The second character of a pair has nothing left to format, but it must be consumed so that the
  // reader stands at the end of this template's objects.
  return twoCharacters ? Skip_v5_element(1) : 1;
}

int CMlMathType::Read_v5_templ_vec(int, unsigned char, int, int variation, int, CMlAttribute& attribute,
                                   CMlTemplate* parent, bool build) {
  const bool left = variation & kVecLeft, right = variation & kVecRight, under = variation & kVecUnder,
             harpoon = variation & kVecHarpoon;
  // Variation 1 gives a left arrow, 3 a double-headed one, 10 a right harpoon pointing up and 14
  // the same below the slot and pointing down. A harpoon with both directions, or a variation with
  // no direction, stays at -1 and is passed over with a warning.
  int kind = -1;
  if (left && right)
    kind = harpoon ? -1 : EQVAR_leftrightarrow;
  else if (left)
    kind = !harpoon ? EQVAR_leftarrow : under ? EQVAR_left_harpoon_down : EQVAR_left_harpoon_up;
  else if (right)
    kind = !harpoon ? EQVAR_rightarrow : under ? EQVAR_right_harpoon_down : EQVAR_right_harpoon_up;
  if (kind < 0) {
    Warn("vector");
    return Skip_v5_element(2);
  }
  // The under and over positions are asked about separately, for the target platform and version
  // in m_param, so an arrow may be accepted in one position and dropped in the other.
  const bool holds = under ? CMlEntities::CanImportVariableUnderArrow(kind, m_param.platform, m_param.version)
                           : CMlEntities::CanImportVariableOverArrow(kind, m_param.platform, m_param.version);
  if (!holds) {
    Warn(under ? "Underarrow" : "Overarrow");
    return Skip_v5_element(2);
  }
  if (!build) return Skip_v5_element(2);
  CMlAttribute working = attribute;
  auto* arrow = new CMlUnderOver(under ? EQTEMP_underarrow : EQTEMP_overarrow, kind);
  parent->AddChild(arrow);
  arrow->SetAttribute(attribute);
  // The slot comes before the arrow character, and the character's formatting then goes to the
  // arrow node.
  if (!Slot5(working, arrow->m_pContentBox)) return -1;
  return Read_v5_attributeOfElement(working, arrow, true, false) == 1 ? 1 : Refuse("Read_v5_templ_vec");
}

// --- Horizontal braces, accents over a slot ---

int CMlMathType::Read_v5_HFenceBoxClass(int upperKind, int lowerKind, int variation, CMlAttribute& attribute,
                                        CMlTemplate* parent, bool build) {
  // The three objects are the base, the label and the brace character. The label is read with
  // Slot5 below, so it must be there.
  if (!build) return Skip_v5_element(3);
  // This one bit drives the character, the support check and the template number, and the three
  // must stay in agreement.
  const bool above = variation & kBraceAbove;
  const int kind = above ? upperKind : lowerKind;
  const bool holds =
      above ? CMlEntities::CanImportVariableUpperLowerHorizontalOverData(kind, m_param.platform, m_param.version)
            : CMlEntities::CanImportVariableUpperLowerHorizontalUnderData(kind, m_param.platform, m_param.version);
  if (!holds) {
    Warn("HFence");
    return Skip_v5_element(3);
  }
  CMlAttribute working = attribute;
  auto* brace = new CMlUpperLowerHorizontal(above ? EQTEMP_upper_horizontal : EQTEMP_lower_horizontal, kind);
  parent->AddChild(brace);
  brace->SetAttribute(attribute);
  // The base precedes the label in the records whether the brace lies above or below, so the order
  // does not depend on the variation.
  if (!Slot5(working, brace->m_pBaseBox) || !Slot5(working, brace->m_pLabelBox)) return -1;
  return Read_v5_attributeOfElement(working, brace, true, false) == 1 ? 1 : Refuse("Read_v5_HFenceBoxClass");
}

// Passes both kinds along and leaves the choice to the variation bit: 1 takes the brace above, 0
// the one below.
int CMlMathType::Read_v5_templ_hbrace(int, unsigned char, int, int variation, int, CMlAttribute& attribute,
                                      CMlTemplate* parent, bool build) {
  return Read_v5_HFenceBoxClass(EQVAR_overbrace, EQVAR_underbrace, variation, attribute, parent, build);
}

int CMlMathType::Read_v5_templ_hbrack(int, unsigned char, int, int variation, int, CMlAttribute& attribute,
                                      CMlTemplate* parent, bool build) {
  return Read_v5_HFenceBoxClass(EQVAR_overbracket, EQVAR_underbracket, variation, attribute, parent, build);
}

// Shared by the readers for marks over a slot, which differ only in kind. They take no account of
// the variation, so the mark is placed above in each case. The support check comes before the
// build test, so an unsupported kind warns even when the template is just being skipped.
int CMlMathType::Read_v5_HatBoxClass(int kind, CMlAttribute& attribute, CMlTemplate* parent, bool build) {
  if (!CMlEntities::CanImportVariableOverData(kind, m_param.platform, m_param.version)) {
    Warn("Over equation");
    return Skip_v5_element(2);
  }
  if (!build) return Skip_v5_element(2);
  CMlAttribute working = attribute;
  auto* accent = new CMlUnderOver(EQTEMP_over, kind);
  parent->AddChild(accent);
  accent->SetAttribute(attribute);
  // Slot first, then the accent character. The character is read even though the kind is already
  // fixed, because it carries the formatting of the accent and must be consumed.
  if (!Slot5(working, accent->m_pContentBox)) return -1;
  return Read_v5_attributeOfElement(working, accent, true, false) == 1 ? 1 : Refuse("Read_v5_HatBoxClass");
}

int CMlMathType::Read_v5_templ_tilde(int, unsigned char, int, int, int, CMlAttribute& attribute, CMlTemplate* parent,
                                     bool build) {
  return Read_v5_HatBoxClass(EQVAR_overtilde, attribute, parent, build);
}
int CMlMathType::Read_v5_templ_hat(int, unsigned char, int, int, int, CMlAttribute& attribute, CMlTemplate* parent,
                                   bool build) {
  return Read_v5_HatBoxClass(EQVAR_overhat, attribute, parent, build);
}
int CMlMathType::Read_v5_templ_arc(int, unsigned char, int, int, int, CMlAttribute& attribute, CMlTemplate* parent,
                                   bool build) {
  return Read_v5_HatBoxClass(EQVAR_overparen, attribute, parent, build);
}
// Goes the same way as the tilde, hat and arc, with an overbracket as its mark.
int CMlMathType::Read_v5_templ_jstatus(int, unsigned char, int, int, int, CMlAttribute& attribute, CMlTemplate* parent,
                                       bool build) {
  return Read_v5_HatBoxClass(EQVAR_overbracket, attribute, parent, build);
}

// --- Division, scripts, bra-kets ---

int CMlMathType::Read_v5_templ_ldiv(int, unsigned char, int, int variation, int, CMlAttribute& attribute,
                                    CMlTemplate* parent, bool build) {
  // A CMlFraction serves for the division: the first object fills its numerator box and the
  // quotient, when bit 1 is set, its denominator box. Without a quotient the second object may be
  // empty or absent, and both the skip flag and LastSlot5 allow for that.
  const bool quotient = variation & kDivisionQuotient;
  if (!build) return Skip_v5_element(2, !quotient);
  CMlAttribute working = attribute;
  auto* division = new CMlFraction(quotient ? EQTEMP_division_quotient : EQTEMP_division, -1);
  parent->AddChild(division);
  division->SetAttribute(attribute);
  return Slot5(working, division->GetNumeBox()) && LastSlot5(working, quotient ? division->GetDenoBox() : nullptr) ? 1
                                                                                                                   : -1;
}

// The base of an MTEF script is the object before the template, so the
// construct's base box stays empty.
int CMlMathType::Read_v5_ScriptClass(int rightTemplate, int leftTemplate, bool lowerSlot, bool upperSlot, int variation,
                                     CMlAttribute& attribute, CMlTemplate* parent, bool build) {
  // Two slots are stored, lower then upper, whichever of them is in use. Only the last can be left
  // out, so the flag depends on the upper slot: a plain subscript may end after its first object.
  if (!build) return Skip_v5_element(2, !upperSlot);
  CMlAttribute working = attribute;
  const bool before = variation & kScriptsBefore;
  // A superscript's empty first slot is passed over before the construct exists.
  if (!lowerSlot && !Slot5(working, nullptr)) return -1;
  // One pair of scripts is made, on the left for scripts before the base and on the right
  // otherwise. The calls below therefore use index 0 on that same side.
  auto* script = before ? new CMlMultiScript(1, 0) : new CMlMultiScript(0, 1);
  if (before)
    script->SetLeftTemplateNumber(0, leftTemplate);
  else
    script->SetRightTemplateNumber(0, rightTemplate);
  parent->AddChild(script);
  script->SetAttribute(attribute);
  CMlTemplate* down = before ? script->GetLeftDownScriptBox(0) : script->GetRightDownScriptBox(0);
  CMlTemplate* up = before ? script->GetLeftUpScriptBox(0) : script->GetRightUpScriptBox(0);
  // A superscript has already passed its first slot above, so it goes straight to the last one
  // here. In all three uses two slots are accounted for.
  if (lowerSlot && !Slot5(working, down)) return -1;
  // For a subscript the upper box is withheld, so the trailing slot is consumed without being
  // built, or is accepted as missing.
  return LastSlot5(working, upperSlot ? up : nullptr) ? 1 : -1;
}

// With variation 0 this builds a right subscript; with 1 it takes the left template number and the
// script stands before the base.
int CMlMathType::Read_v5_templ_sub(int, unsigned char, int, int variation, int, CMlAttribute& attribute,
                                   CMlTemplate* parent, bool build) {
  return Read_v5_ScriptClass(EQTEMP_subscript, EQTEMP_lsubscript, true, false, variation, attribute, parent, build);
}
int CMlMathType::Read_v5_templ_sup(int, unsigned char, int, int variation, int, CMlAttribute& attribute,
                                   CMlTemplate* parent, bool build) {
  return Read_v5_ScriptClass(EQTEMP_superscript, EQTEMP_lsuperscript, false, true, variation, attribute, parent, build);
}
int CMlMathType::Read_v5_templ_subsup(int, unsigned char, int, int variation, int, CMlAttribute& attribute,
                                      CMlTemplate* parent, bool build) {
  return Read_v5_ScriptClass(EQTEMP_subscript_superscript, EQTEMP_lsubscript_lsuperscript, true, true, variation,
                             attribute, parent, build);
}

int CMlMathType::Read_v5_templ_dirac(int, unsigned char, int, int variation, int, CMlAttribute& attribute,
                                     CMlTemplate* parent, bool build) {
  const bool bra = variation & kBra, ket = variation & kKet;
  // A full bra-ket has two slots and three characters, making 5. One half alone still stores both
  // slots but has two characters, making 4.
  if (!build) return Skip_v5_element(bra && ket ? 5 : 4);
  if (!bra && !ket) return Refuse("Read_v5_templ_dirac");
  CMlAttribute working = attribute;
  // The side that is absent is closed by a vertical line and not left open: variation 1 gives a
  // left angle and a line, variation 2 a line and a right angle.
  auto* fence = new CMlFence(EQTEMP_left_right, bra ? EQVAR_langle : EQVAR_vline, ket ? EQVAR_rangle : EQVAR_vline);
  parent->AddChild(fence);
  fence->SetAttribute(attribute);
  // Reads one character and applies it to the node, or merely consumes it when the node is null. A
  // failed read goes through Refuse, whose result is turned into a bool so that the calls can be
  // chained with the slots.
  auto character = [&](CMlBase* node) {
    return Read_v5_attributeOfElement(working, node, node != nullptr, false) == 1 || Refuse("Read_v5_templ_dirac") > 0;
  };
  if (bra && ket) {
    // The middle bar splits the content of the fence, so the two slots go into the boxes of this
    // node and not directly into the fence.
    auto* mid = new CMlMid(EQVAR_vline);
    fence->m_pContentBox->AddChild(mid);
    mid->SetAttribute(attribute);
    // Both slots come before the characters. The first character formats the fence and the second
    // the middle bar. The third is consumed without effect, as the fence has one attribute set
    // here for both its ends.
    return Slot5(working, mid->m_pLeftBox) && Slot5(working, mid->m_pRightBox) && character(fence) && character(mid) &&
                   character(nullptr)
               ? 1
               : -1;
  }
  // The slot and the character belonging to the missing half are read with null in their own
  // positions. For a ket alone, the first slot and the first character are passed over and the
  // second ones are used.
  return Slot5(working, bra ? fence->m_pContentBox : nullptr) && Slot5(working, ket ? fence->m_pContentBox : nullptr) &&
                 character(bra ? fence : nullptr) && character(ket ? fence : nullptr)
             ? 1
             : -1;
}

// --- Strikes and boxes ---

int CMlMathType::Read_v5_templ_strike(int, unsigned char, int, int variation, int, CMlAttribute& attribute,
                                      CMlTemplate* parent, bool build) {
  if (!build) return Skip_v5_element(1);
  // The horizontal bit wins over the diagonals, so 5 is a plain line. Variation 2 is a slash, 4 a
  // backslash, and 6, both diagonals, becomes a single cross kind.
  int kind = -1;
  if (variation & kStrikeHorizontal)
    kind = EQVAR_hline;
  else if ((variation & kStrikeUp) && (variation & kStrikeDown))
    kind = EQVAR_cross;
  else if (variation & kStrikeUp)
    kind = EQVAR_slash;
  else if (variation & kStrikeDown)
    kind = EQVAR_backslash;
  // Reached when none of the three strike bits is set, as the tests above cover every other
  // combination.
  if (kind < 0) return Refuse("Read_v5_templ_strike");
  CMlAttribute working = attribute;
  auto* strike = new CMlThrough(kind, -1);
  parent->AddChild(strike);
  strike->SetAttribute(attribute);
  // The strike has a slot but no character record, so nothing follows the content.
  return Slot5(working, strike->m_pContentBox) ? 1 : -1;
}

int CMlMathType::Read_v5_templ_box(int, unsigned char, int, int variation, int, CMlAttribute& attribute,
                                   CMlTemplate* parent, bool build) {
  if (!build) return Skip_v5_element(1);
  // Frame styles by the sides drawn, the first match winning.
  struct Frame {
    // Every bit in this mask must be present in the variation for the row to match; further bits
    // do not prevent it.
    int sides;
    int style;
  };
  // The full frame must stay first, because its variation also satisfies each corner row. A
  // variation of 0x1E draws all four sides and gives style 0; 0x0E, with left, right and top,
  // misses that row and matches left and top, giving style 1.
  static constexpr Frame kFrames[] = {{kBoxLeft | kBoxRight | kBoxTop | kBoxBottom, 0},
                                      {kBoxLeft | kBoxTop, 1},
                                      {kBoxRight | kBoxTop, 2},
                                      {kBoxLeft | kBoxBottom, 3},
                                      {kBoxRight | kBoxBottom, 4}};
  int style = -1;
  for (const Frame& f : kFrames)
    if ((variation & f.sides) == f.sides) {
      style = f.style;
      break;
    }
  // No row matches when there is no corner, for instance 6, which has only the left and right
  // sides, and such a box is refused.
  if (style < 0) return Refuse("Read_v5_templ_box");
  CMlAttribute working = attribute;
  auto* box = new CMlTempBox(style);
  parent->AddChild(box);
  box->SetAttribute(attribute);
  // Like a strike, a box ends with its single slot, which agrees with the count of 1 used when
  // skipping.
  return Slot5(working, box->m_pContentBox) ? 1 : -1;
}
