// Roots: the radical sign sized around its radicand, with an optional index
// at the hook; the reversed forms mirror the sign.
#include "model/CEqn.h"
#include "model/layout/DecorationRules.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/ModelAccess.h"

#include <algorithm>

using namespace vorne::layout;

namespace {
constexpr int kSpaceSignBaseline = 22;
constexpr int kSpaceSignDepth = 23;
constexpr int kSpaceIndexGap = 24;
constexpr int kSpaceIndexJunction = 25;
constexpr int kSpaceHookGap = 26;
constexpr int kSpaceVinculumOverhang = 27;
constexpr int kSpaceSignRule = 28;
constexpr int kSpaceRadicandClearance = 29;
constexpr int kSpaceRadicandMinWidth = 75;
constexpr int kSpaceIndexAnchor1 = 76;
constexpr int kSpaceIndexAnchor2 = 77;
constexpr int kSpaceHook1 = 78;
constexpr int kSpaceHook2 = 79;
constexpr int kSpaceHook3 = 80;
constexpr int kSpaceHookGrowth = 81;
constexpr int kSpaceHookMax = 82;
constexpr int kSpaceScriptThinning = 94;
constexpr int kSpaceBoldThickening = 99;
constexpr int kSpaceIndexGapGrowth = 120;
}  // namespace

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
  const auto sp = [&](int k) { return eq_get_view_value(SpaceEntry(*this, k), p); };
  const auto val = [&](int k) { return SpaceEntry(*this, k).m_Value; };
  const std::int32_t a22 = RoundToIntF(sp(kSpaceSignBaseline)), a23 = RoundToIntF(sp(kSpaceSignDepth));
  const std::int32_t a26 = RoundToIntF(sp(kSpaceHookGap)), a27 = RoundToIntF(sp(kSpaceVinculumOverhang));
  const std::int32_t c = std::max(0, RoundToIntF(sp(kSpaceRadicandClearance)));
  Q->m_Flags &= ~EQF_FULLNAME;
  const double base = sp(kSpaceSignRule);
  std::int32_t t = (eq_get_font_face(Q) & 0x01) != 0 ? RoundToInt(base * (1.0 + val(kSpaceBoldThickening) / 100.0))
                                                      : RoundToInt(base);
  t = std::max(t, 1);
  const float f94 = val(kSpaceScriptThinning) / 100.0f;
  if ((size == 1 || size == 2 || size == 10) && f94 > 0) t = t * f94 > 1 ? TruncToInt(t * f94) : 1;
  if (size == 10) t = t * 0.75 > 1 ? TruncToInt(t * 0.75) : 1;
  const float vs = eq_get_view_size(p);
  const float ratio = val(kSpaceHook3) / 100.0f + (val(kSpaceHook2) / 100.0f + val(kSpaceHook1) / 100.0f);
  const std::int32_t wmax = TruncToInt(std::max(static_cast<float>(RoundToIntF(sp(kSpaceHookMax))), vs * ratio));
  T->m_CharInfo.get_font_info(eq_get_font_num(T), eq_get_font_face(T),
                              static_cast<float>(Low16(RoundToIntF(eq_get_font_size(T)))));
  const std::int32_t asc = T->m_CharInfo.m_Ascent, desc = T->m_CharInfo.m_Descent;

  const std::int32_t ov = TruncToInt(sp(kSpaceRadicandMinWidth));
  if (FW(R) < ov) {
    if (R->m_Child == nullptr) {
      R->m_Frame.right = R->m_Frame.left + ov;
      R->m_Bounds.right = R->m_Bounds.left + ov;
    } else {
      MoveX(R, (ov - FW(R)) / 2);
    }
  }
  Q->m_Baseline = std::max(R->m_Baseline - R->m_Bounds.top + c, a22) + t;
  const float grown = vs * ratio + (FHt(R) - vs) * (val(kSpaceHookGrowth) / 100.0f) * ratio;
  const float w2 = std::min(static_cast<float>(wmax), grown);
  Q->m_Frame = HRect{0, 0, TruncToInt(a27 + (w2 + a26 + std::max(FW(R), ov))),
                     std::max(R->m_Bounds.bottom - R->m_Baseline, a23) + Q->m_Baseline};
  Q->m_Bounds = Q->m_Frame;
  Q->m_Code = t;
  MoveX(R, reversed ? a27 : TruncToInt(w2 + a26));
  if (R->m_Baseline < Q->m_Baseline) MoveY(R, Q->m_Baseline - R->m_Baseline);
  else MoveY(Q, R->m_Baseline - Q->m_Baseline);

  if (I != nullptr) {
    const std::int32_t a24 = RoundToIntF(sp(kSpaceIndexGap)), a25 = RoundToIntF(sp(kSpaceIndexJunction));
    const float r2 = val(kSpaceHook2) / 100.0f + val(kSpaceHook1) / 100.0f;
    const float f = val(kSpaceHookGrowth) / 100.0f;
    const std::int32_t A = RoundToIntF(std::min(wmax * r2, vs * r2 + (hT - vs) * f * r2));
    const std::int32_t gx = TruncToInt(SafeRatio(A, static_cast<double>(vs) * r2) * a25 + a25);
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
    std::int32_t a24b = a24;
    if (FHt(R) > 1.3 * vs)
      a24b = TruncToInt((val(kSpaceIndexGapGrowth) / 100.0) * (SafeRatio(FHt(R), vs) - 1) * a24 + a24);
    const std::int32_t hQ = FHt(Q);
    const std::int32_t y = TruncToInt(a24b + I->m_Bounds.bottom -
                                      (hQ - (val(kSpaceIndexAnchor1) / 100.0f) * hQ - (val(kSpaceIndexAnchor2) / 100.0f) * hQ));
    if (y >= 1) {
      MoveY(Q, y);
      MoveY(R, y);
    } else {
      MoveY(I, -y);
    }
  }
  fix_frame(T);
  switch (TemplAlign(T)) {
    case 2: T->m_Baseline = T->m_Frame.top + std::max(R->m_Baseline, eq_get_bottom_baseline(R, IntegralSizeIndex(R->m_Size))); break;
    case 1: T->m_Baseline = (Q->m_Frame.top + Q->m_Frame.bottom) / 2 + asc - (asc + desc) / 2; break;
    default: T->m_Baseline = R->m_Frame.top + R->m_Baseline; break;
  }
  fix_rect(T);
}

void CEqn::eq_fix_sqrt(CEq* T) { if (T != nullptr) PlaceRoot(T, false, false); }
void CEqn::eq_fix_root_of(CEq* T) { if (T != nullptr) PlaceRoot(T, true, false); }
void CEqn::eq_fix_rsqrt(CEq* T) { if (T != nullptr) PlaceRoot(T, false, true); }
void CEqn::eq_fix_rroot_of(CEq* T) { if (T != nullptr) PlaceRoot(T, true, true); }
