// Arrows with labels (long arrows) and arrows over, under and through a base.
#include "model/CEqn.h"
#include "model/layout/DecorationRules.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/ModelAccess.h"
#include "model/layout/StretchyRows.h"

#include <algorithm>

using namespace vorne::layout;

namespace {

constexpr std::uint16_t kMinus = 0x2D;

enum ArrowMember { kRight, kLeft, kLeftRight };
enum BaseArrow { kUnder = 0, kOver = 1, kCentre = 2 };

ArrowMember MemberFor(std::int32_t v, std::int32_t templ) {
  const bool longArrow = templ >= 40 && templ <= 42;
  const bool under = templ == 43;
  // clang-format off
  switch (v) {
    case 30: return kRight;
    case 46: case 49: return longArrow ? kRight : kLeft;
    case 53: case 54: return longArrow ? kLeft : kRight;
    case 31: return kLeftRight;
    case 47: case 50: return under ? kLeft : kLeftRight;
    default: return kLeft;
  }
  // clang-format on
}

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
  T->m_CharInfo.get_font_info(eq_get_font_num(T), eq_get_font_face(T),
                              static_cast<float>(Low16(RoundToIntF(eq_get_font_size(T)))));
  const std::int32_t ext = RoundToIntF(sp(SpacingEntry::kLongArrowReach, P));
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
  CEq* B = Slot(T, 0);
  CEq* A = Slot(T, 1);
  if (B == nullptr || A == nullptr) return;
  const float P = NodePointSize(T);
  const auto sp = [&](SpacingEntry k) { return eq_get_view_value(k, P); };
  const std::int32_t minL = RoundToIntF(sp(SpacingEntry::kArrowMinLength));
  std::int32_t eh = RoundToIntF(sp(SpacingEntry::kArrowHeadOverhang));
  std::int32_t et = RoundToIntF(sp(SpacingEntry::kArrowTailOverhang));
  T->m_CharInfo.get_font_info(eq_get_font_num(T), eq_get_font_face(T),
                              static_cast<float>(Low16(RoundToIntF(eq_get_font_size(T)))));
  const double V1 = eq_get_view_size(1.0f);
  const std::int32_t w = FW(B);
  const ArrowMember member = MemberFor(A->m_SubType, T->m_SubType);
  std::int32_t length;
  if (member != kLeftRight) {
    if (et + eh + w < V1) {
      const std::int32_t q = TruncToInt(et + eh + w - V1) / 2;
      et -= q;
      eh -= q;
    }
    length = std::max(minL, et + eh + w);
  } else {
    if (w + 2 * eh < V1) eh -= TruncToInt(w + 2 * eh - V1) / 2;
    length = std::max(minL, w + 2 * eh);
  }
  SizeLabelArrow(A, T->m_SubType, static_cast<std::uint32_t>(std::max(length, 0)));

  if (FW(A) > FW(B))
    MoveX(B, (FW(A) - FW(B)) / 2);
  else
    MoveX(A, (FW(B) - FW(A)) / 2);
  if (eh != et) {
    const std::int32_t s = (eh - et) / 2;
    const std::int32_t v = A->m_SubType;
    if (v == 29 || v == 51 || v == 52) {
      if (A->m_Frame.left > B->m_Frame.left) {
        MoveX(A, -s);
        if (A->m_Frame.left < B->m_Frame.left) {
          const std::int32_t dx = B->m_Frame.left - A->m_Frame.left;
          MoveX(A, dx);
          MoveX(B, dx);
        }
      } else {
        MoveX(B, s);
      }
    } else if (v == 30 || v == 53 || v == 54) {
      if (A->m_Frame.left > B->m_Frame.left) {
        MoveX(A, s);
      } else {
        MoveX(B, -s);
        if (B->m_Frame.left < A->m_Frame.left) {
          const std::int32_t dx = A->m_Frame.left - B->m_Frame.left;
          MoveX(A, dx);
          MoveX(B, dx);
        }
      }
    }
  }
  if (kind != kUnder && EndsInItalic(B)) {
    A->m_Frame.right = SatAdd(A->m_Frame.right, RoundToIntF(sp(SpacingEntry::kArrowItalicExtra)));
    A->m_Bounds = A->m_Frame;
  }

  long y = 0;
  const float innerBarGap = sp(SpacingEntry::kInnerBarGap);
  if (kind == kOver) {
    const std::int32_t overBaseline = RoundToIntF(sp(SpacingEntry::kOverArrowBaseline));
    const std::int32_t overInkGap = RoundToIntF(sp(SpacingEntry::kOverShapeInkGap));
    if (innerBarGap > 0 && is_over_bar_or_arrow_inside(B, y))
      MoveY(B, TruncToInt(RoundToIntF(std::max(A->m_Baseline + innerBarGap - y,
                                               static_cast<float>(overInkGap + A->m_Baseline - B->m_Bounds.top)))));
    else
      MoveY(B, std::max(overBaseline + A->m_Baseline - B->m_Baseline, overInkGap + A->m_Baseline - B->m_Bounds.top));
  } else if (kind == kUnder) {
    const std::int32_t underBaseline = RoundToIntF(sp(SpacingEntry::kUnderArrowBaseline));
    const std::int32_t underInkGap = RoundToIntF(sp(SpacingEntry::kUnderShapeInkGap));
    if (innerBarGap > 0 && is_under_bar_or_arrow_inside(B, y))
      MoveY(A, TruncToInt(RoundToIntF(std::max(static_cast<float>(underBaseline + B->m_Baseline - A->m_Baseline),
                                               y + innerBarGap - A->m_Baseline))));
    else
      MoveY(A,
            std::max(underBaseline + B->m_Baseline - A->m_Baseline, underInkGap + B->m_Bounds.bottom - A->m_Baseline));
  } else {
    const std::int32_t centreRaise = RoundToIntF(sp(SpacingEntry::kCentreArrowRaise));
    const std::int32_t c = RoundToInt((static_cast<double>(B->m_Frame.top) + B->m_Frame.bottom) * 0.5 - A->m_Baseline);
    MoveY(A, c - centreRaise);
    if (A->m_Frame.top < 0) {
      const std::int32_t dy = -A->m_Frame.top;
      MoveY(A, dy);
      MoveY(B, dy);
    }
  }
  fix_frame(T);
  // clang-format off
  switch (TemplAlign(T)) {
    case 2: {
      const std::int32_t sB = IntegralSizeIndex(B->m_Size);
      T->m_Baseline = T->m_Frame.top + std::max(B->m_Baseline, eq_get_bottom_baseline(B, sB));
      break;
    }
    case 1: {
      const std::int32_t a = T->m_CharInfo.m_Ascent, d = T->m_CharInfo.m_Descent;
      T->m_Baseline = (T->m_Frame.top + T->m_Frame.bottom) / 2 + a - (a + d) / 2;
      break;
    }
    default: T->m_Baseline = kind == kUnder ? B->m_Baseline : B->m_Baseline + B->m_Frame.top; break;
  }
  // clang-format on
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
