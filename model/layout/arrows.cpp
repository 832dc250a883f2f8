// Arrows with labels (long arrows) and arrows over, under and through a base.
#include "model/CEqn.h"
#include "model/layout/DecorationRules.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/ModelAccess.h"
#include "model/layout/StretchyRows.h"

#include <algorithm>

using namespace vorne::layout;

namespace {

enum ArrowMember { kRight, kLeft, kLeftRight };
enum BaseArrow { kUnder = 0, kOver = 1, kCentre = 2 };

// Which sizing member draws an arrow: inside a long arrow the arrows whose
// longer stroke points right, and the harpoons that point right, are sized
// from the other end.
ArrowMember MemberFor(std::int32_t v, std::int32_t templ) {
  const bool longArrow = templ >= EQTEMP_longarrow_under_over && templ <= EQTEMP_longarrow_over;
  const bool under = templ == EQTEMP_underarrow;
  // clang-format off
  switch (v) {
    case EQVAR_rightarrow: return kRight;
    case EQVAR_lright_sleft_arrows: case EQVAR_lright_sleft_harpoons: return longArrow ? kRight : kLeft;
    case EQVAR_right_harpoon_up: case EQVAR_right_harpoon_down: return longArrow ? kLeft : kRight;
    case EQVAR_leftrightarrow: return kLeftRight;
    case EQVAR_lright_lleft_arrows: case EQVAR_lright_lleft_harpoons: return under ? kLeft : kLeftRight;
    default: return kLeft;
  }
  // clang-format on
}

bool PointsLeft(std::int32_t v) {
  return v == EQVAR_leftarrow || v == EQVAR_left_harpoon_up || v == EQVAR_left_harpoon_down;
}
bool PointsRight(std::int32_t v) {
  return v == EQVAR_rightarrow || v == EQVAR_right_harpoon_up || v == EQVAR_right_harpoon_down;
}

// How far an arrow over, under or through a base reaches past the base at
// its head and its tail.
struct Overhang {
  std::int32_t head;
  std::int32_t tail;
};

// The arrow's length: the base's width and both overhangs, at least the
// least arrow length. A base too narrow for one point of arrow widens both
// overhangs by the same share.
std::int32_t BaseArrowLength(double onePoint, std::int32_t baseWidth, ArrowMember member, std::int32_t minLength,
                             Overhang& over) {
  if (member != kLeftRight) {
    if (over.tail + over.head + baseWidth < onePoint) {
      const std::int32_t widening = TruncToInt(over.tail + over.head + baseWidth - onePoint) / 2;
      over.tail -= widening;
      over.head -= widening;
    }
    return std::max(minLength, over.tail + over.head + baseWidth);
  }
  // A left-right arrow has a head at both ends.
  if (baseWidth + 2 * over.head < onePoint) over.head -= TruncToInt(baseWidth + 2 * over.head - onePoint) / 2;
  return std::max(minLength, baseWidth + 2 * over.head);
}

// Centres the narrower of arrow and base on the wider.
void CentreArrowOnBase(CEq* base, CEq* arrow) {
  if (FW(arrow) > FW(base))
    MoveX(base, (FW(arrow) - FW(base)) / 2);
  else
    MoveX(arrow, (FW(base) - FW(arrow)) / 2);
}

// With unequal overhangs the arrow moves toward its head by half their
// difference, so that it reaches the head overhang past the base at its head
// end and the tail overhang at its tail; whatever then starts left of the
// other moves both right.
void ShiftTowardHead(CEq* base, CEq* arrow, const Overhang& over) {
  if (over.head == over.tail) return;
  const std::int32_t shift = (over.head - over.tail) / 2;
  const std::int32_t v = arrow->m_SubType;
  if (PointsLeft(v)) {
    if (arrow->m_Frame.left > base->m_Frame.left) {
      MoveX(arrow, -shift);
      if (arrow->m_Frame.left < base->m_Frame.left) {
        const std::int32_t dx = base->m_Frame.left - arrow->m_Frame.left;
        MoveX(arrow, dx);
        MoveX(base, dx);
      }
    } else {
      MoveX(base, shift);
    }
  } else if (PointsRight(v)) {
    if (arrow->m_Frame.left > base->m_Frame.left) {
      MoveX(arrow, shift);
    } else {
      MoveX(base, -shift);
      if (base->m_Frame.left < arrow->m_Frame.left) {
        const std::int32_t dx = arrow->m_Frame.left - base->m_Frame.left;
        MoveX(arrow, dx);
        MoveX(base, dx);
      }
    }
  }
}

// The template's own font metrics (its ascent and descent), at its font size
// taken to a whole point.
void LoadTemplateFontMetrics(CEqn& e, CEq* T) {
  LoadNodeFontMetrics(e, T, static_cast<float>(Low16(RoundToIntF(e.eq_get_font_size(T)))));
}

// One arrow over, under or through a base box being placed vertically.
struct BaseArrowLayout {
  CEqn& e;
  CEq* base;
  CEq* arrow;
  float pointSize;
  float innerBarGap;  // from an inner over or under bar's baseline; 0 or less turns that rule off

  BaseArrowLayout(CEqn& eqn, CEq* b, CEq* a, float p)
      : e(eqn), base(b), arrow(a), pointSize(p), innerBarGap(Sp(SpacingEntry::kInnerBarGap)) {}

  float Sp(SpacingEntry k) const { return e.eq_get_view_value(k, pointSize); }

  // Over arrow: the base's baseline at least its entry, and its ink top at
  // least the ink gap, below the arrow's baseline; under a base whose top is
  // itself an over bar or arrow, the inner bar gap below that one's baseline.
  void PlaceBaseBelowArrow() {
    const std::int32_t overBaseline = RoundToIntF(Sp(SpacingEntry::kOverArrowBaseline));
    const std::int32_t overInkGap = RoundToIntF(Sp(SpacingEntry::kOverShapeInkGap));
    long innerBaseline = 0;
    if (innerBarGap > 0 && CEqn::is_over_bar_or_arrow_inside(base, innerBaseline))
      MoveY(base,
            TruncToInt(RoundToIntF(std::max(arrow->m_Baseline + innerBarGap - innerBaseline,
                                            static_cast<float>(overInkGap + arrow->m_Baseline - base->m_Bounds.top)))));
    else
      MoveY(base, std::max(overBaseline + arrow->m_Baseline - base->m_Baseline,
                           overInkGap + arrow->m_Baseline - base->m_Bounds.top));
  }

  // Under arrow: its baseline at least its entry below the base's baseline
  // and at least the ink gap below the base's ink; below a base whose bottom
  // is itself an under bar or arrow, the inner bar gap below that one's baseline.
  void PlaceArrowBelowBase() {
    const std::int32_t underBaseline = RoundToIntF(Sp(SpacingEntry::kUnderArrowBaseline));
    const std::int32_t underInkGap = RoundToIntF(Sp(SpacingEntry::kUnderShapeInkGap));
    long innerBaseline = 0;
    if (innerBarGap > 0 && CEqn::is_under_bar_or_arrow_inside(base, innerBaseline))
      MoveY(arrow,
            TruncToInt(RoundToIntF(std::max(static_cast<float>(underBaseline + base->m_Baseline - arrow->m_Baseline),
                                            innerBaseline + innerBarGap - arrow->m_Baseline))));
    else
      MoveY(arrow, std::max(underBaseline + base->m_Baseline - arrow->m_Baseline,
                            underInkGap + base->m_Bounds.bottom - arrow->m_Baseline));
  }

  // Centre arrow: its baseline through the middle of the base's frame, raised
  // by its entry; both move down when the arrow would start above the top.
  void PlaceArrowThroughBase() {
    const std::int32_t centreRaise = RoundToIntF(Sp(SpacingEntry::kCentreArrowRaise));
    const std::int32_t toMiddle =
        RoundToInt((static_cast<double>(base->m_Frame.top) + base->m_Frame.bottom) * 0.5 - arrow->m_Baseline);
    MoveY(arrow, toMiddle - centreRaise);
    if (arrow->m_Frame.top < 0) {
      const std::int32_t dy = -arrow->m_Frame.top;
      MoveY(arrow, dy);
      MoveY(base, dy);
    }
  }
};

}  // namespace

void CEqn::SizeLabelArrow(CEq* A, std::int32_t templ, std::uint32_t minLength) {
  // clang-format off
  switch (MemberFor(A->m_SubType, templ)) {
    case kRight: eq_size_variable_rightarrow(A, minLength); break;
    case kLeft: eq_size_variable_leftarrow(A, minLength); break;
    default: eq_size_variable_leftrightarrow(A, minLength); break;
  }
  // clang-format on
}

void CEqn::PlaceLongArrow(CEq* T, CEq* U, CEq* O, CEq* A) {
  const float P = NodePointSize(T);
  const auto sp = [&](SpacingEntry k, float size) { return eq_get_view_value(k, size); };
  const std::int16_t overLabelGap = Low16(RoundToIntF(sp(SpacingEntry::kOverArrowLabelGap, P)));
  const float gapSize = O != nullptr ? NodePointSize(O) : NodePointSize(U);
  const std::int16_t underLabelGap = Low16(RoundToIntF(sp(SpacingEntry::kUnderArrowLabelGap, gapSize)));
  LoadTemplateFontMetrics(*this, T);
  const std::int32_t ext = RoundToIntF(sp(SpacingEntry::kLongArrowReach, P));
  // The arrow reaches past the wider label by the reach entry at each end.
  std::int32_t Lmin;
  if (U != nullptr && O != nullptr)
    Lmin = TruncToInt(2.0f * ext + std::max(FW(U), FW(O)));
  else
    Lmin = TruncToInt(RoundToIntF(2.0f * ext + FW(U != nullptr ? U : O)));
  SizeLabelArrow(A, T->m_SubType, static_cast<std::uint32_t>(std::max(Lmin, 0)));

  const GLYPH& head = m_RightArrowGlyph;
  const int n = std::clamp<int>(head.m_Count, 1, kArrowPointCount);
  const std::int32_t s = T->m_Type == EQ_INTEGRAL ? IntegralSizeIndex(T->m_Size) : T->m_Size;
  const float d = static_cast<float>(
      SafeRatio(eq_get_view_value(eq_get_size_unit(s), P), static_cast<double>(head.m_Units) * eq_get_view_size(P)));
  const float y0 = head.m_Points != nullptr ? d * head.m_Points[0].y : 0.0f;
  const float yN = head.m_Points != nullptr ? d * head.m_Points[n - 1].y : 0.0f;

  if (O != nullptr) {
    CEq* E = O->m_Type == EQ_MULTIBOX && O->m_Child != nullptr ? eq_get_end_node(O->m_Child) : O;
    const std::int32_t yE = E->m_Baseline + E->m_Frame.top;
    MoveY(A, TruncToInt(RoundToIntF(
                 static_cast<float>(std::max<std::int32_t>(overLabelGap, O->m_Bounds.bottom - yE) + yE) - y0)));
    MoveX(O, (FW(A) - FW(O)) / 2);
  }
  if (U != nullptr) {
    MoveX(U, (FW(A) - FW(U)) / 2);
    CEq* M = U->m_Type == EQ_BOX || U->m_Child == nullptr ? U : U->m_Child;
    MoveY(U, TruncToInt(RoundToIntF(A->m_Frame.bottom - yN + std::max(underLabelGap - M->m_Baseline, 0))));
  }
  fix_frame(T);
  eq_get_char_info(T);
  // The middle of the arrow lies on the math axis, the middle of the minus sign.
  const HCharInfo minus = MeasureGlyph(FontSlotName(*this, 3), 0, eq_get_font_view_size(T), kMinus);
  const double mid = (static_cast<double>(A->m_Frame.top) + A->m_Frame.bottom) * 0.5 +
                     (static_cast<double>(minus.m_GlyphBox.top) + minus.m_GlyphBox.bottom) * 0.5;
  T->m_Baseline = RoundToIntF(static_cast<float>(mid));
  fix_rect(T);
}

void CEqn::eq_fix_longarrow_under_over_box(CEq* T) {
  CEq* U = Slot(T, 0);
  CEq* O = Slot(T, 1);
  CEq* A = Slot(T, 2);
  if (U == nullptr || O == nullptr || A == nullptr) return;
  PlaceLongArrow(T, U, O, A);
}

void CEqn::eq_fix_longarrow_under_box(CEq* T) {
  CEq* U = Slot(T, 0);
  CEq* A = Slot(T, 1);
  if (U == nullptr || A == nullptr) return;
  PlaceLongArrow(T, U, nullptr, A);
}

void CEqn::eq_fix_longarrow_over_box(CEq* T) {
  CEq* O = Slot(T, 0);
  CEq* A = Slot(T, 1);
  if (O == nullptr || A == nullptr) return;
  PlaceLongArrow(T, nullptr, O, A);
}

void CEqn::PlaceBaseArrow(CEq* T, int kind) {
  CEq* base = Slot(T, 0);
  CEq* arrow = Slot(T, 1);
  if (base == nullptr || arrow == nullptr) return;
  const float pointSize = NodePointSize(T);
  const auto sp = [&](SpacingEntry k) { return eq_get_view_value(k, pointSize); };
  const std::int32_t minLength = RoundToIntF(sp(SpacingEntry::kArrowMinLength));
  Overhang overhang{RoundToIntF(sp(SpacingEntry::kArrowHeadOverhang)),
                    RoundToIntF(sp(SpacingEntry::kArrowTailOverhang))};
  LoadTemplateFontMetrics(*this, T);
  const double onePoint = eq_get_view_size(1.0f);
  const ArrowMember member = MemberFor(arrow->m_SubType, T->m_SubType);
  const std::int32_t length = BaseArrowLength(onePoint, FW(base), member, minLength, overhang);
  SizeLabelArrow(arrow, T->m_SubType, static_cast<std::uint32_t>(std::max(length, 0)));

  CentreArrowOnBase(base, arrow);
  ShiftTowardHead(base, arrow, overhang);
  // An italic base leans right at its top: an arrow over or through it
  // reaches further at the right end.
  if (kind != kUnder && EndsInItalic(base)) {
    arrow->m_Frame.right = SatAdd(arrow->m_Frame.right, RoundToIntF(sp(SpacingEntry::kArrowItalicExtra)));
    arrow->m_Bounds = arrow->m_Frame;
  }

  BaseArrowLayout vertical(*this, base, arrow, pointSize);
  if (kind == kOver)
    vertical.PlaceBaseBelowArrow();
  else if (kind == kUnder)
    vertical.PlaceArrowBelowBase();
  else
    vertical.PlaceArrowThroughBase();
  fix_frame(T);
  // The under arrow's base keeps its frame top at 0.
  const std::int32_t baseBaseline = kind == kUnder ? base->m_Baseline : base->m_Baseline + base->m_Frame.top;
  T->m_Baseline = TemplateBaselineByAlign(T, base, baseBaseline);
  fix_rect(T);
}

void CEqn::eq_fix_underarrow(CEq* T) {
  if (T != nullptr) PlaceBaseArrow(T, kUnder);
}
void CEqn::eq_fix_overarrow(CEq* T) {
  if (T != nullptr) PlaceBaseArrow(T, kOver);
}
void CEqn::eq_fix_centerarrow(CEq* T) {
  if (T != nullptr) PlaceBaseArrow(T, kCentre);
}
