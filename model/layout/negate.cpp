// Negation: a content struck through by a slash, backslash, cross or rule.
#include "model/CEqn.h"
#include "model/layout/DecorationRules.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/ModelAccess.h"

#include <algorithm>

using namespace vorne::layout;

// Sizes the stroke in slot 1 around the content in slot 0 according to the stroke's subtype, then
// centres the two on each other by moving one of them. The template's frame is fitted afterwards,
// and its baseline is the content's, so struck-through content stays on its row's line. If either
// slot is missing, nothing is changed.
void CEqn::eq_fix_negate(CEq* T) {
  if (T == nullptr) return;
  CEq* C = Slot(T, 0);
  CEq* S = Slot(T, 1);
  if (C == nullptr || S == nullptr) return;
  const float v = NodePointSize(T);
  const auto Lk = [&](SpacingEntry k) { return eq_get_view_value(k, v); };
  const std::int16_t face = eq_get_font_face(S);
  double t = Lk(SpacingEntry::kStrokeThickness);
  if ((face & 0x01) != 0) t = t * (BoldThickeningPercent(*this, face) / 100.0 + 1.0);  // percent thicker when bold
  // At least 1, so a thin stroke at a small view rate does not round away to nothing.
  const std::int32_t th = std::max(RoundToIntF(static_cast<float>(t)), 1);
  const double V1 = eq_get_view_size(1.0f);
  const std::int32_t CW = FW(C), CH = FHt(C);
  // A stroke reaches past the content at both sides, and above and below it.
  const std::int32_t across = std::max(RoundToIntF(CW + 2 * Lk(SpacingEntry::kStrikeReachBeyond)), 1);
  const std::int32_t tall =
      std::max(RoundToIntF(CH + Lk(SpacingEntry::kStrikeReachAbove) + Lk(SpacingEntry::kStrikeReachBelow)), 1);
  // A subtype outside these three groups keeps the frame it came with; only its bounds and
  // thickness are set below.
  const std::int32_t v_ = S->m_SubType;
  const bool slanted = v_ == 21 || v_ == 36 || v_ == 37;
  const bool vertical = v_ == 22 || v_ == 24;
  const bool horizontal = v_ == 23 || v_ == 25;
  if (slanted || vertical || horizontal) {
    S->m_Frame.left = 0;
    S->m_Frame.top = 0;
    // Double strokes leave a point between their two lines.
    if (slanted) S->m_Frame = HRect{0, 0, across, tall};
    if (v_ == 22) S->m_Frame = HRect{0, 0, th, tall};
    if (v_ == 24) S->m_Frame = HRect{0, 0, TruncToInt(V1 + 2.0 * th), tall};
    if (v_ == 23) S->m_Frame = HRect{0, 0, across, th};
    if (v_ == 25) S->m_Frame = HRect{0, 0, across, TruncToInt(V1 + 2.0 * th)};
    // Moves the narrower of the two right by half the difference, never the wider one left: widths
    // 40 and 50 move the narrower by 5. The stroke's frame must be set before this is called.
    const auto centreX = [&]() {
      const std::int32_t SW = FW(S);
      if (CW > SW)
        MoveX(S, RoundToInt((CW - SW) * 0.5));
      else if (SW > CW)
        MoveX(C, RoundToInt((SW - CW) * 0.5));
    };
    if (slanted || vertical) {
      // With the content's top at 0, its baseline at 20 and a reach above of 3, the stroke's
      // baseline is 23. The content then moves down by 3, which leaves the reach free above it.
      S->m_Baseline = RoundToIntF(C->m_Frame.top + Lk(SpacingEntry::kStrikeReachAbove) + C->m_Baseline);
      if (S->m_Baseline > C->m_Baseline)
        MoveY(C, S->m_Baseline - C->m_Baseline);
      else
        MoveY(S, C->m_Baseline - S->m_Baseline);
      centreX();
    } else {
      S->m_Baseline = C->m_Baseline + C->m_Frame.top;
      centreX();
      const std::int32_t SH = FHt(S);
      if (CH > SH)
        MoveY(S, RoundToIntF((CH - SH) * 0.5f));
      else if (SH > CH)
        MoveY(C, RoundToIntF((SH - CH) * 0.5f));
    }
  }
  S->m_Bounds = S->m_Frame;
  S->m_RuleThickness = th;
  fix_frame(T);
  T->m_Baseline = C->m_Baseline + C->m_Frame.top;
  fix_rect(T);
}
