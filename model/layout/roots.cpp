// Roots: the radical sign sized around its radicand, with an optional index
// at the hook; the reversed forms mirror the sign.
#include "model/CEqn.h"
#include "model/layout/DecorationRules.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/ModelAccess.h"
#include "platform/fonts/FontMeasure.h"

#include <algorithm>

using namespace vorne::layout;

namespace {

// "Bare" spacing entries hold percentages.
constexpr float kWholePercent = 100.0f;

// A bare entry as a share, in single precision as most of the rules take it,
// or in double precision where the rule works in double.
float Share(CEqn& e, SpacingEntry k) { return e.eq_spacing(k).m_Value / kWholePercent; }
double ShareInDouble(CEqn& e, SpacingEntry k) { return e.eq_spacing(k).m_Value / static_cast<double>(kWholePercent); }

// A radicand taller than this many font sizes is more than one line of text
// (a fraction, a stack): only then is the index lifted further above its
// anchor on the sign.
constexpr double kTallRadicandHeight = 1.3;

struct RootSlots {
  CEq* radicand = nullptr;
  CEq* index = nullptr;  // null for the forms without an index
  CEq* sign = nullptr;
};

// The template's slots; false when one the form needs is missing.
bool FindRootSlots(CEq* T, bool withIndex, RootSlots& slots) {
  slots.radicand = Slot(T, 0);
  slots.index = withIndex ? Slot(T, 1) : nullptr;
  slots.sign = Slot(T, withIndex ? 2 : 1);
  return slots.radicand != nullptr && slots.sign != nullptr && (!withIndex || slots.index != nullptr);
}

// What the rules of one root read from the spacing table and the font, at the
// template's point size, in view units.
struct RootMeasures {
  std::int32_t size = 0;  // the template's effective size
  float pointSize = 0;
  float viewSize = 0;           // the point size in view units: one "font size"
  std::int32_t signHeight = 0;  // least height of the sign's baseline below its top, before the rule
  std::int32_t signDepth = 0;   // least depth of the sign below its baseline
  std::int32_t hookGap = 0;     // between the hook and the radicand
  std::int32_t vinculumOverhang = 0;
  std::int32_t clearance = 0;  // least gap between the radicand's ink and the vinculum
  std::int32_t radicandMinWidth = 0;
  std::int32_t ruleThickness = 0;
  float scriptThinningPercent = 0;  // 0 when the rule keeps its full weight
  // Hook width for a radicand one font size high, per font size: tick,
  // descent and rise together.
  float hookRatio = 0;
  // Share of that width the hook grows by for every further font size of
  // radicand height.
  float hookGrowth = 0;
  // The largest hook width: the entry, or the one-font-size hook where that is wider.
  float maxHookWidth = 0;
  std::int32_t maxHookWidthWhole = 0;    // the same, to whole units, for the frame
  std::int32_t ascent = 0, descent = 0;  // the template's text, for the centred baseline
};

// The sign's rule: the entry at the point size, thickened for a bold sign,
// thinned at the script sizes, at least 1.
std::int32_t RadicalRuleThickness(CEqn& e, CEq* sign, const RootMeasures& m) {
  const double base = e.eq_get_view_value(SpacingEntry::kRadicalRuleThickness, m.pointSize);
  const double boldThickening = ShareInDouble(e, SpacingEntry::kBoldThickening);
  std::int32_t t =
      (e.eq_get_font_face(sign) & kFaceBold) != 0 ? RoundToInt(base * (1.0 + boldThickening)) : RoundToInt(base);
  t = std::max(t, 1);
  const float scriptThinning = m.scriptThinningPercent / kWholePercent;
  if (scriptThinning > 0) t = t * scriptThinning > 1 ? TruncToInt(t * scriptThinning) : 1;
  if (m.size == EQSIZE_SUBSUB2)
    t = t * kSmallestScriptRadicalThinning > 1 ? TruncToInt(t * kSmallestScriptRadicalThinning) : 1;
  return t;
}

RootMeasures MeasureRoot(CEqn& e, CEq* T, CEq* sign, std::int32_t size) {
  RootMeasures m;
  m.size = size;
  m.pointSize = e.eq_get_value(e.eq_get_size_unit(size), e.eq_get_size_full());
  const auto length = [&](SpacingEntry k) { return e.eq_get_view_value(k, m.pointSize); };
  m.signHeight = RoundToIntF(length(SpacingEntry::kRadicalSignHeight));
  m.signDepth = RoundToIntF(length(SpacingEntry::kRadicalSignDepth));
  m.hookGap = RoundToIntF(length(SpacingEntry::kRadicalHookGap));
  m.vinculumOverhang = RoundToIntF(length(SpacingEntry::kVinculumOverhang));
  m.clearance = std::max(0, RoundToIntF(length(SpacingEntry::kRadicandClearance)));
  sign->m_Flags &= ~EQF_FULLNAME;
  const float scriptThinningPercent = e.eq_spacing(SpacingEntry::kScriptRadicalScale).m_Value;
  m.scriptThinningPercent = IsScriptSize(size) && scriptThinningPercent > 0 ? scriptThinningPercent : 0;
  m.ruleThickness = RadicalRuleThickness(e, sign, m);
  m.viewSize = e.eq_get_view_size(m.pointSize);
  m.hookRatio = Share(e, SpacingEntry::kRadicalRiseWidth) +
                (Share(e, SpacingEntry::kRadicalDescentWidth) + Share(e, SpacingEntry::kRadicalTickWidth));
  m.hookGrowth = Share(e, SpacingEntry::kRadicalWidthGrowth);
  const float maxHookEntry = length(SpacingEntry::kRadicalMaxWidth);
  const float oneSizeHook = m.viewSize * m.hookRatio;
  m.maxHookWidth = maxHookEntry > oneSizeHook ? maxHookEntry : oneSizeHook;
  m.maxHookWidthWhole = TruncToInt(std::max(static_cast<float>(RoundToIntF(maxHookEntry)), oneSizeHook));
  LoadNodeFontMetrics(e, T, static_cast<float>(Low16(RoundToIntF(e.eq_get_font_size(T)))));
  m.ascent = T->m_CharInfo.m_Ascent;
  m.descent = T->m_CharInfo.m_Descent;
  m.radicandMinWidth = TruncToInt(length(SpacingEntry::kRadicandMinWidth));
  return m;
}

// A radicand narrower than the least width: an empty one is widened to it,
// one with content is centred in it.
void WidenRadicand(CEq* R, std::int32_t minWidth) {
  if (FW(R) >= minWidth) return;
  if (R->m_Child == nullptr) {
    R->m_Frame.right = R->m_Frame.left + minWidth;
    R->m_Bounds.right = R->m_Bounds.left + minWidth;
  } else {
    MoveX(R, (minWidth - FW(R)) / 2);
  }
}

// The hook's width for a radicand of this height: one font size high it is
// the hook ratio of a font size, and it grows by the growth share of that
// for every further font size.
float GrownHookWidth(const RootMeasures& m, std::int32_t radicandHeight) {
  return m.viewSize * m.hookRatio + (radicandHeight - m.viewSize) * m.hookGrowth * m.hookRatio;
}

// Sizes the sign around the radicand and puts the radicand beside its hook
// (after it, or before it in the reversed forms), baselines aligned.
void PlaceSign(CEq* Q, CEq* R, const RootMeasures& m, bool reversed) {
  Q->m_Baseline = std::max(R->m_Baseline - R->m_Bounds.top + m.clearance, m.signHeight) + m.ruleThickness;
  const float grown = GrownHookWidth(m, FHt(R));
  const float hookWidth = std::min(static_cast<float>(m.maxHookWidthWhole), grown);
  Q->m_Frame =
      HRect{0, 0, TruncToInt(m.vinculumOverhang + (hookWidth + m.hookGap + std::max(FW(R), m.radicandMinWidth))),
            std::max(R->m_Bounds.bottom - R->m_Baseline, m.signDepth) + Q->m_Baseline};
  Q->m_Bounds = Q->m_Frame;
  Q->m_RuleThickness = m.ruleThickness;
  Q->m_Radical.m_HookWidth = grown <= m.maxHookWidth ? grown : m.maxHookWidth;
  Q->m_Radical.m_ScriptThinningPercent = m.scriptThinningPercent;
  Q->m_Radical.m_SmallestScript = m.size == EQSIZE_SUBSUB2;
  MoveX(R, reversed ? m.vinculumOverhang : TruncToInt(hookWidth + m.hookGap));
  if (R->m_Baseline < Q->m_Baseline)
    MoveY(R, Q->m_Baseline - R->m_Baseline);
  else
    MoveY(Q, R->m_Baseline - Q->m_Baseline);
}

// The index's place at the hook. Its ink bottom stands an index gap above
// the anchor on the sign; its right edge a junction gap before the junction
// of the hook's descent (its left edge after it when reversed). Whichever side
// would start before the template's left or top edge is pushed instead.
//
// The junction lies on a hook sized by the template's height. That height is
// the one this layout gives the template, not the one an earlier layout left
// in its frame: the height follows from the vertical places alone, so they
// are settled first. A layout thus depends on nothing but the equation and the
// view rate, whatever the rate or the content of the layout before it.
void PlaceIndex(CEqn& e, const RootSlots& slots, const RootMeasures& m, CEq* T, bool reversed) {
  CEq* R = slots.radicand;
  CEq* I = slots.index;
  CEq* Q = slots.sign;
  const std::int32_t indexGap = RoundToIntF(e.eq_get_view_value(SpacingEntry::kRootIndexGap, m.pointSize));
  const std::int32_t junctionGap = RoundToIntF(e.eq_get_view_value(SpacingEntry::kRootIndexJunctionGap, m.pointSize));
  const float fontSize = m.viewSize;
  // Beside a tall radicand the index gap grows by its growth share for every
  // font size of height beyond the first.
  std::int32_t grownIndexGap = indexGap;
  if (FHt(R) > kTallRadicandHeight * fontSize)
    grownIndexGap = TruncToInt(
        ShareInDouble(e, SpacingEntry::kRootIndexGapGrowth) * (SafeRatio(FHt(R), fontSize) - 1) * indexGap + indexGap);
  // The anchor stands the hook's height plus its rise (shares of the sign's
  // height) above the sign's bottom.
  const std::int32_t hQ = FHt(Q);
  const std::int32_t y = TruncToInt(
      grownIndexGap + I->m_Bounds.bottom -
      (hQ - Share(e, SpacingEntry::kRadicalHookHeight) * hQ - Share(e, SpacingEntry::kRadicalHookRise) * hQ));
  if (y >= 1) {
    MoveY(Q, y);
    MoveY(R, y);
  } else {
    MoveY(I, -y);
  }
  // The template's height as its frame will be fitted to its slots (top at 0).
  std::int32_t height = T->m_Child->m_Frame.bottom;
  for (const CEq* c = T->m_Child->m_Next; c != nullptr; c = c->m_Next) height = std::max(height, c->m_Frame.bottom);
  // Tick and descent: the part of the hook up to the junction.
  const float junctionRatio = Share(e, SpacingEntry::kRadicalDescentWidth) + Share(e, SpacingEntry::kRadicalTickWidth);
  const std::int32_t junction =
      RoundToIntF(std::min(m.maxHookWidthWhole * junctionRatio,
                           fontSize * junctionRatio + (height - fontSize) * m.hookGrowth * junctionRatio));
  // The junction gap grows with the hook, as a share of its one-font-size width.
  const std::int32_t gapToJunction =
      TruncToInt(SafeRatio(junction, static_cast<double>(fontSize) * junctionRatio) * junctionGap + junctionGap);
  if (!reversed) {
    const std::int32_t x = gapToJunction + FW(I) - junction;
    if (x >= 1) {
      MoveX(Q, x);
      MoveX(R, x);
    } else {
      MoveX(I, -x);
    }
  } else {
    MoveX(I, gapToJunction + FW(Q) - junction);
  }
}

}  // namespace

void CEqn::PlaceRoot(CEq* T, bool withIndex, bool reversed) {
  RootSlots slots;
  if (!FindRootSlots(T, withIndex, slots)) return;
  CEq* R = slots.radicand;
  CEq* Q = slots.sign;

  const std::int32_t size = IntegralSizeIndex(T->m_Size);
  R->m_Size = size;
  Q->m_Size = size;
  if (slots.index != nullptr) slots.index->m_Size = eq_size_script(size);

  const RootMeasures m = MeasureRoot(*this, T, Q, size);
  WidenRadicand(R, m.radicandMinWidth);
  PlaceSign(Q, R, m, reversed);
  if (slots.index != nullptr) PlaceIndex(*this, slots, m, T, reversed);

  fix_frame(T);
  // clang-format off
  switch (TemplAlign(T)) {
    case 2: T->m_Baseline = T->m_Frame.top + std::max(R->m_Baseline, eq_get_bottom_baseline(R, IntegralSizeIndex(R->m_Size))); break;
    case 1: T->m_Baseline = (Q->m_Frame.top + Q->m_Frame.bottom) / 2 + m.ascent - (m.ascent + m.descent) / 2; break;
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
