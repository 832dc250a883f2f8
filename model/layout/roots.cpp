// Roots: the radical sign sized around its radicand, with an optional index
// at the hook; the reversed forms mirror the sign.
#include "model/CEqn.h"
#include "model/layout/DecorationRules.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/ModelAccess.h"

#include <algorithm>

using namespace vorne::layout;

void CEqn::PlaceRoot(CEq* T, bool withIndex, bool reversed) {
  CEq* R = Slot(T, 0);
  CEq* I = withIndex ? Slot(T, 1) : nullptr;
  CEq* Q = Slot(T, withIndex ? 2 : 1);
  if (R == nullptr || Q == nullptr || (withIndex && I == nullptr)) return;
  const std::int32_t hT = FHt(T);
  const std::int32_t size = IntegralSizeIndex(T->m_Size);
  R->m_Size = size;
  Q->m_Size = size;
  if (I != nullptr) I->m_Size = eq_size_script(size);
  const float p = eq_get_value(eq_get_size_unit(size), eq_get_size_full());
  const auto sp = [&](SpacingEntry k) { return eq_get_view_value(k, p); };
  const auto val = [&](SpacingEntry k) { return eq_spacing(k).m_Value; };
  const std::int32_t signHeight = RoundToIntF(sp(SpacingEntry::kRadicalSignHeight)),
                     signDepth = RoundToIntF(sp(SpacingEntry::kRadicalSignDepth));
  const std::int32_t hookGap = RoundToIntF(sp(SpacingEntry::kRadicalHookGap)),
                     vinculumOverhang = RoundToIntF(sp(SpacingEntry::kVinculumOverhang));
  const std::int32_t c = std::max(0, RoundToIntF(sp(SpacingEntry::kRadicandClearance)));
  Q->m_Flags &= ~EQF_FULLNAME;
  const double base = sp(SpacingEntry::kRadicalRuleThickness);
  std::int32_t t = (eq_get_font_face(Q) & 0x01) != 0
                       ? RoundToInt(base * (1.0 + val(SpacingEntry::kBoldThickening) / 100.0))
                       : RoundToInt(base);
  t = std::max(t, 1);
  const float scriptScale = val(SpacingEntry::kScriptRadicalScale) / 100.0f;
  if ((size == 1 || size == 2 || size == 10) && scriptScale > 0)
    t = t * scriptScale > 1 ? TruncToInt(t * scriptScale) : 1;
  if (size == 10) t = t * 0.75 > 1 ? TruncToInt(t * 0.75) : 1;
  const float vs = eq_get_view_size(p);
  const float ratio =
      val(SpacingEntry::kRadicalRiseWidth) / 100.0f +
      (val(SpacingEntry::kRadicalDescentWidth) / 100.0f + val(SpacingEntry::kRadicalTickWidth) / 100.0f);
  const std::int32_t wmax =
      TruncToInt(std::max(static_cast<float>(RoundToIntF(sp(SpacingEntry::kRadicalMaxWidth))), vs * ratio));
  T->m_CharInfo.get_font_info(eq_get_font_num(T), eq_get_font_face(T),
                              static_cast<float>(Low16(RoundToIntF(eq_get_font_size(T)))));
  const std::int32_t asc = T->m_CharInfo.m_Ascent, desc = T->m_CharInfo.m_Descent;

  const std::int32_t ov = TruncToInt(sp(SpacingEntry::kRadicandMinWidth));
  if (FW(R) < ov) {
    if (R->m_Child == nullptr) {
      R->m_Frame.right = R->m_Frame.left + ov;
      R->m_Bounds.right = R->m_Bounds.left + ov;
    } else {
      MoveX(R, (ov - FW(R)) / 2);
    }
  }
  Q->m_Baseline = std::max(R->m_Baseline - R->m_Bounds.top + c, signHeight) + t;
  const float grown = vs * ratio + (FHt(R) - vs) * (val(SpacingEntry::kRadicalWidthGrowth) / 100.0f) * ratio;
  const float w2 = std::min(static_cast<float>(wmax), grown);
  Q->m_Frame = HRect{0, 0, TruncToInt(vinculumOverhang + (w2 + hookGap + std::max(FW(R), ov))),
                     std::max(R->m_Bounds.bottom - R->m_Baseline, signDepth) + Q->m_Baseline};
  Q->m_Bounds = Q->m_Frame;
  Q->m_Code = t;
  MoveX(R, reversed ? vinculumOverhang : TruncToInt(w2 + hookGap));
  if (R->m_Baseline < Q->m_Baseline)
    MoveY(R, Q->m_Baseline - R->m_Baseline);
  else
    MoveY(Q, R->m_Baseline - Q->m_Baseline);

  if (I != nullptr) {
    const std::int32_t indexGap = RoundToIntF(sp(SpacingEntry::kRootIndexGap)),
                       junctionGap = RoundToIntF(sp(SpacingEntry::kRootIndexJunctionGap));
    const float r2 = val(SpacingEntry::kRadicalDescentWidth) / 100.0f + val(SpacingEntry::kRadicalTickWidth) / 100.0f;
    const float f = val(SpacingEntry::kRadicalWidthGrowth) / 100.0f;
    const std::int32_t A = RoundToIntF(std::min(wmax * r2, vs * r2 + (hT - vs) * f * r2));
    const std::int32_t gx = TruncToInt(SafeRatio(A, static_cast<double>(vs) * r2) * junctionGap + junctionGap);
    if (!reversed) {
      const std::int32_t x = gx + FW(I) - A;
      if (x >= 1) {
        MoveX(Q, x);
        MoveX(R, x);
      } else {
        MoveX(I, -x);
      }
    } else {
      MoveX(I, gx + FW(Q) - A);
    }
    std::int32_t indexGapGrown = indexGap;
    if (FHt(R) > 1.3 * vs)
      indexGapGrown = TruncToInt(
          (val(SpacingEntry::kRootIndexGapGrowth) / 100.0) * (SafeRatio(FHt(R), vs) - 1) * indexGap + indexGap);
    const std::int32_t hQ = FHt(Q);
    const std::int32_t y = TruncToInt(indexGapGrown + I->m_Bounds.bottom -
                                      (hQ - (val(SpacingEntry::kRadicalHookHeight) / 100.0f) * hQ -
                                       (val(SpacingEntry::kRadicalHookRise) / 100.0f) * hQ));
    if (y >= 1) {
      MoveY(Q, y);
      MoveY(R, y);
    } else {
      MoveY(I, -y);
    }
  }
  fix_frame(T);
  // clang-format off
  switch (TemplAlign(T)) {
    case 2: T->m_Baseline = T->m_Frame.top + std::max(R->m_Baseline, eq_get_bottom_baseline(R, IntegralSizeIndex(R->m_Size))); break;
    case 1: T->m_Baseline = (Q->m_Frame.top + Q->m_Frame.bottom) / 2 + asc - (asc + desc) / 2; break;
    default: T->m_Baseline = R->m_Frame.top + R->m_Baseline; break;
  }
  // clang-format on
  fix_rect(T);
}

void CEqn::eq_fix_sqrt(CEq* T) {
  if (T != nullptr) PlaceRoot(T, false, false);
}
void CEqn::eq_fix_root_of(CEq* T) {
  if (T != nullptr) PlaceRoot(T, true, false);
}
void CEqn::eq_fix_rsqrt(CEq* T) {
  if (T != nullptr) PlaceRoot(T, false, true);
}
void CEqn::eq_fix_rroot_of(CEq* T) {
  if (T != nullptr) PlaceRoot(T, true, true);
}
