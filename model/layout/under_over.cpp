// Under and over shapes and the wide symbol over a content.
#include "model/CEqn.h"
#include "model/layout/DecorationRules.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/ModelAccess.h"

#include <algorithm>

using namespace vorne::layout;

namespace {

// One under or over template being laid out: its content C and the shape S
// drawn under or over it.
struct UnderOverLayout {
  CEqn& e;
  CEq* T;
  CEq* C;
  CEq* S;
  bool over;
  float pointSize;
  std::int32_t minWidth = 0;  // the shape's least width
  std::int32_t extendLeft = 0;
  std::int32_t extendRight = 0;
  bool exact = false;  // the shape takes exactly the content's width

  UnderOverLayout(CEqn& eqn, CEq* t, CEq* c, CEq* s, bool isOver)
      : e(eqn), T(t), C(c), S(s), over(isOver), pointSize(eqn.NodePointSize(t)) {}

  float Sp(SpacingEntry k) const { return e.eq_get_view_value(k, pointSize); }
  std::int32_t RoundedSp(SpacingEntry k) const { return RoundToIntF(Sp(k)); }

  void ReadWidths() {
    const std::int32_t onePoint = e.m_ViewRate / 100;  // the rate is in percent: at 100 a point is a pixel
    minWidth = std::max(RoundedSp(SpacingEntry::kShapeMinWidth), onePoint);
    extendLeft = RoundedSp(SpacingEntry::kShapeExtensionLeft);
    extendRight = RoundedSp(SpacingEntry::kShapeExtensionRight);
  }

  // The wide tilde and hat over a content have sizing of their own.
  void SizeShape(std::int32_t thickness) {
    if (over && (S->m_SubType == EQVAR_overtilde || S->m_SubType == EQVAR_overhat)) {
      if (S->m_SubType == EQVAR_overtilde)
        e.eq_size_variable_overtilde(S, C);
      else
        e.eq_size_variable_overhat(S, C);
    } else {
      e.SizeDecorationShape(S, C, over, thickness, pointSize);
    }
  }

  // The shape spans the content and both extensions, at least the least
  // width (a short one grows at both ends alike); the template's width steps
  // then widen or narrow it, down to half the least width.
  void SetWidth() {
    const std::int32_t contentWidth = FW(C);
    const std::int32_t w = extendLeft + extendRight + contentWidth;
    if (w < minWidth) {
      const std::int32_t grow = std::abs(w - minWidth) / 2;
      extendLeft += grow;
      extendRight += grow;
    }
    exact = IsSingleDecoration(C);
    S->m_Frame.right =
        SatAdd(S->m_Frame.left, exact ? contentWidth : std::max(minWidth, extendLeft + extendRight + contentWidth));
    const std::int16_t steps = TempFlag(T);
    if (steps != 0) {
      S->m_Frame.right = SatAdd(S->m_Frame.right, RoundToIntF(steps * Sp(SpacingEntry::kShapeWidthStep)));
      if (S->m_Frame.right - S->m_Frame.left <= minWidth * 0.5)
        S->m_Frame.right = TruncToInt(S->m_Frame.left + minWidth * 0.5);
    }
  }

  // Centred on the content, shifted by half the difference of the
  // extensions; both move right when the shape starts left of the content.
  // Over an italic content the shape reaches further right.
  void PlaceAcross() {
    const std::int32_t contentWidth = FW(C);
    MoveX(S, (contentWidth - FW(S)) / 2);
    if (!exact && extendLeft != extendRight) MoveX(S, -((extendLeft - extendRight) / 2));
    if (S->m_Frame.left < C->m_Frame.left) {
      const std::int32_t dx = C->m_Frame.left - S->m_Frame.left;
      MoveX(S, dx);
      MoveX(C, dx);
    }
    if (over && e.EndsInItalic(C))
      S->m_Frame.right = SatAdd(S->m_Frame.right, RoundedSp(SpacingEntry::kShapeItalicExtra));
    S->m_Bounds = S->m_Frame;
  }

  // Under: the shape's baseline at least its entry below the content's
  // baseline and at least the ink gap below its ink; below an inner under
  // bar or arrow, the inner bar gap below that one's baseline.
  void PlaceUnder() {
    long innerBaseline = 0;
    if (Sp(SpacingEntry::kInnerBarGap) > 0 && CEqn::is_under_bar_or_arrow_inside(C, innerBaseline)) {
      MoveY(S, RoundToInt(
                   std::max<double>(innerBaseline + Sp(SpacingEntry::kInnerBarGap) - S->m_Baseline,
                                    RoundedSp(SpacingEntry::kUnderShapeBaselineGap) - S->m_Baseline + C->m_Baseline)));
    } else {
      MoveY(S, RoundToInt(std::max<double>(
                   RoundedSp(SpacingEntry::kUnderShapeBaselineGap) + C->m_Baseline - S->m_Baseline,
                   std::max(RoundedSp(SpacingEntry::kUnderShapeInkGap), 0) - S->m_Baseline + C->m_Bounds.bottom)));
    }
  }

  // Over: the content's baseline at least its entry below the shape's
  // baseline and its ink at least the ink gap; under an inner over bar or
  // arrow, that one's baseline the inner bar gap below the shape's.
  void PlaceOver() {
    long innerBaseline = 0;
    if (RoundedSp(SpacingEntry::kInnerBarGap) > 0 && CEqn::is_over_bar_or_arrow_inside(C, innerBaseline)) {
      MoveY(C, RoundToInt(
                   std::max<double>(S->m_Baseline + RoundedSp(SpacingEntry::kInnerBarGap) - innerBaseline,
                                    S->m_Baseline + RoundedSp(SpacingEntry::kOverShapeBaselineGap) - C->m_Baseline)));
    } else {
      MoveY(C, RoundToInt(std::max<double>(
                   S->m_Baseline + RoundedSp(SpacingEntry::kOverShapeBaselineGap) - C->m_Baseline,
                   S->m_Baseline + std::max(RoundedSp(SpacingEntry::kOverShapeInkGap), 0) - C->m_Bounds.top)));
    }
  }

  // The template's baseline by its alignment: the content's lowest baseline
  // (2), the middle of the text line (1) or the content's own baseline.
  std::int32_t Baseline() {
    // clang-format off
    switch (TemplAlign(T)) {
      case 2: return std::max(e.eq_get_bottom_baseline(C, C->m_Size), C->m_Baseline) + T->m_Frame.top;
      case 1: {
        const std::int32_t a = T->m_CharInfo.m_Ascent, d = T->m_CharInfo.m_Descent;
        return (T->m_Frame.top + T->m_Frame.bottom) / 2 + a - (a + d) / 2;
      }
      default: return C->m_Baseline + C->m_Frame.top;
    }
    // clang-format on
  }
};

}  // namespace

void CEqn::PlaceUnderOver(CEq* T, bool over) {
  CEq* C = Slot(T, 0);
  CEq* S = Slot(T, 1);
  if (C == nullptr || S == nullptr) return;
  UnderOverLayout u(*this, T, C, S, over);
  const std::int32_t lw = ShapeThickness(S, u.pointSize);
  S->m_RuleThickness = lw;
  u.ReadWidths();
  LoadNodeFontMetrics(*this, T, static_cast<float>(RoundToIntF(eq_get_font_size(T))));
  u.SizeShape(lw);
  u.SetWidth();
  u.PlaceAcross();
  if (over)
    u.PlaceOver();
  else
    u.PlaceUnder();
  fix_frame(T);
  T->m_Baseline = u.Baseline();
  fix_rect(T);
}

void CEqn::eq_fix_under(CEq* T) {
  if (T == nullptr) return;
  if (T->m_SubType != EQTEMP_under) vorne::ThrowFramework(vorne::kErrAssertion);
  PlaceUnderOver(T, false);
}

void CEqn::eq_fix_over(CEq* T) {
  if (T == nullptr) return;
  if (T->m_SubType != EQTEMP_over) vorne::ThrowFramework(vorne::kErrAssertion);
  PlaceUnderOver(T, true);
}

void CEqn::eq_fix_wide(CEq* T) {
  CEq* C = Slot(T, 0);
  CEq* W = Slot(T, 1);
  if (C == nullptr || W == nullptr) return;
  // The size row itself, without the redirection of the integral sizes.
  const std::int32_t s = (T->m_Size >= 0 && T->m_Size < kSizeCount) ? T->m_Size : 0;
  const float v = eq_get_value(m_EqDefineSizeTbl[s], eq_get_size_full());
  const auto Lk = [&](SpacingEntry k) { return eq_get_view_value(k, v); };
  eq_size_wide_symbol(W);
  if (FW(C) < FW(W))
    MoveX(C, (FW(W) - FW(C)) / 2);
  else
    MoveX(W, (FW(C) - FW(W)) / 2);
  MoveY(C, TruncToInt(std::max(W->m_Baseline + Lk(SpacingEntry::kOverShapeBaselineGap) - C->m_Baseline,
                               W->m_Bounds.bottom + Lk(SpacingEntry::kOverShapeInkGap) - C->m_Bounds.top)));
  fix_frame(T);
  T->m_Baseline = C->m_Baseline + C->m_Frame.top;
  fix_rect(T);
}
