// Scripts: subscripts, superscripts and pre-scripts placed on a base that is
// a neighbouring sibling in the same row.
#include "model/CEqn.h"
#include "model/layout/DecorationRules.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/LayoutMath.h"
#include "model/layout/LayoutTables.h"
#include "model/layout/ModelAccess.h"
#include "model/layout/ScriptBaseMemo.h"

#include <algorithm>
#include <cstdlib>

using namespace vorne::layout;

namespace {

enum Mode { kAuto = 0, kStandard = 1, kInk = 2, kInkAligned = 3, kInkCentred = 4, kPercent = 5 };

void SetTop(CEq* n, std::int32_t top) { MoveY(n, SatAdd(top, -n->m_Frame.top)); }
std::int32_t BoundsHeight(const CEq* n) { return AbsDiff(n->m_Bounds.bottom, n->m_Bounds.top); }

bool SkippedInBaseSearch(CEqn& e, CEq* n) {
  // clang-format off
  switch (n->m_Type) {
    case EQ_MATHSTRUCT: case EQ_ALIGN: case EQ_TAB: case EQ_SPACE: case EQ_HFILL: case EQ_MATHSTRUCT_ASCENT:
    case EQ_MATHSTRUCT_DESCENT:
      return true;
    default: return e.is_script_template(n) != 0;
  }
  // clang-format on
}

struct ScriptPlacer {
  CEqn& e;
  CEq* T;
  std::int32_t kind;
  float v = 0, V = 0;
  double g = 0;
  std::int32_t rise = 0, drop = 0;
  CEq* sub = nullptr;
  CEq* sup = nullptr;
  CEq* B = nullptr;
  int mode = kStandard;  // the placement mode, once the base is known
  bool charBase = false;
  bool templBase = false;

  ScriptPlacer(CEqn& eqn, CEq* t) : e(eqn), T(t), kind(t->m_SubType) {
    v = e.eq_get_value(e.eq_get_size_unit(T->m_Size), e.eq_get_size_full());
    V = e.eq_get_view_size(v);
    g = e.m_ViewRate / 100.0;  // one point: the least ink gap between superscript and subscript
    if (kind == EQTEMP_subscript_superscript) {
      rise = R(SpacingEntry::kSuperscriptRise);
      drop = R(SpacingEntry::kSubscriptDrop);
    } else {
      rise = Tr(SpacingEntry::kSuperscriptRise);
      drop = Tr(SpacingEntry::kSubscriptDrop);
    }
  }
  float L(SpacingEntry i) const { return e.eq_get_view_value(i, v); }
  std::int32_t R(SpacingEntry i) const { return RoundToIntF(L(i)); }
  std::int32_t Tr(SpacingEntry i) const { return TruncToInt(L(i)); }
  bool PreScript() const { return kind >= EQTEMP_lsubscript_lsuperscript; }

  CEq* Onward(CEq* n) const { return PreScript() ? n->m_Next : n->m_Prev; }
  // A script on the same side looks for its base the same way from a node
  // on this script's way, so it finds the same base.
  bool SameSide(CEq* n) const {
    return CEqn::is_script_template(n) && (n->m_SubType >= EQTEMP_lsubscript_lsuperscript) == PreScript();
  }

  CEq* FindBase() const {
    ScriptBaseMemo* memo = CurrentScriptBaseMemo();
    CEq* base = nullptr;
    if (memo != nullptr && memo->Find(T, base)) return base;
    CEq* n = Onward(T);
    for (; n != nullptr; n = Onward(n)) {
      CountScriptBaseSearchStep();
      if (!SkippedInBaseSearch(e, n)) {
        base = n;
        break;
      }
      if (memo != nullptr && SameSide(n) && memo->Find(n, base)) break;
    }
    if (memo == nullptr) return base;
    // Every script passed on the way shares the base, so no later search
    // in this pass walks the same stretch again.
    memo->Record(T, base);
    for (CEq* passed = Onward(T); passed != n; passed = Onward(passed)) {
      CountScriptBaseSearchStep();
      if (SameSide(passed)) memo->Record(passed, base);
    }
    return base;
  }

  std::int32_t DefaultBaseline() const {
    // The part of the em above the baseline: all but the descent percentage.
    const float p = e.eq_spacing(SpacingEntry::kDescentPercent).m_Value;
    return RoundToInt((100.0 - p) / 100.0 * V);
  }

  static CEq* Inner(CEq* s) { return s->m_Child != nullptr ? s->m_Child : s; }

  std::int32_t SupTop(int rule) const {
    CEq* s = sup;
    const std::int32_t sb = s->m_Baseline;
    const std::int32_t standard = B->m_Baseline - rise - sb;
    const std::int32_t A = B->m_Bounds.top - R(SpacingEntry::kSuperscriptAboveInk) - sb;
    CEq* r = Inner(s);
    switch (rule) {
      case kStandard: return standard;
      case kInk: return A;
      case kAuto: return AbsDiff(A, standard) >= R(SpacingEntry::kScriptInkTolerance) ? A : standard;
      case kInkAligned: return B->m_Bounds.top - sb + (r->m_Baseline - r->m_Bounds.top);
      case kInkCentred: {
        const std::int32_t h1 = (r->m_Baseline - r->m_Bounds.top) / 2;
        const std::int32_t h2 = (r->m_Bounds.bottom - r->m_Baseline) / 2;
        return B->m_Bounds.top - sb + h1 - h2;
      }
      default: {  // the template's own percentage of the em from the base's ink
        const float p = static_cast<float>(TempFlag(T));
        return -TruncToInt(static_cast<float>(sb - B->m_Bounds.top) + p * V / 100.0f);
      }
    }
  }

  std::int32_t SubTop(int rule) const {
    CEq* s = sub;
    const std::int32_t sb = s->m_Baseline;
    const std::int32_t standard = B->m_Baseline + drop - sb;
    // In the base's own coordinates: an unchanged base keeps its place in the
    // row during an incremental pass, and that place must not move the script.
    const std::int32_t D = R(SpacingEntry::kSubscriptBelowInk) + B->m_Bounds.bottom - sb;
    CEq* r = Inner(s);
    switch (rule) {
      case kStandard: return standard;
      case kInk: return D;
      case kAuto: return AbsDiff(D, standard) >= R(SpacingEntry::kScriptInkTolerance) ? D : standard;
      case kInkAligned: return B->m_Bounds.bottom - sb - (r->m_Bounds.bottom - r->m_Baseline);
      case kInkCentred: {
        const std::int32_t h1 = (r->m_Baseline - r->m_Bounds.top) / 2;
        const std::int32_t h2 = (r->m_Bounds.bottom - r->m_Baseline) / 2;
        return B->m_Bounds.bottom - sb + h1 - h2;
      }
      default: {  // the template's own percentage of the em from the base's ink
        const float p = static_cast<float>(TempFlag(T));
        return -TruncToInt(static_cast<float>(sb - B->m_Bounds.bottom) - p * V / 100.0f);
      }
    }
  }

  void PlaceWithoutBase() {
    if (sup != nullptr && sub != nullptr) {
      MoveY(sub, TruncToInt(sup->m_Frame.top + sup->m_Bounds.bottom + g));
      e.fix_frame(T);
      T->m_Baseline = DefaultBaseline();
    } else if (sub != nullptr) {
      const std::int32_t parentBaseline = T->m_Parent != nullptr ? T->m_Parent->m_Baseline : 0;
      MoveY(sub, parentBaseline - sub->m_Baseline + drop);
      e.fix_frame(T);
      const std::int32_t a = T->m_CharInfo.m_Ascent;
      const std::int32_t d = T->m_CharInfo.m_Descent;
      T->m_Baseline = (T->m_Frame.top + T->m_Frame.bottom) / 2 + a - (a + d) / 2;
    } else {
      e.fix_frame(T);
      T->m_Baseline = DefaultBaseline();
    }
    e.fix_rect(T);
  }

  void Kern() {
    const int c = ScriptWeightFaceColumn(e.eq_get_font_face(B));
    if (c < 0) return;
    const std::int16_t n = Low16(RoundToIntF(e.eq_get_font_size(B)));
    const float s = e.eq_get_size_full();
    const int col = kind == EQTEMP_subscript_superscript ? 4 + c : c;
    const std::int32_t code = B->m_Code;
    const std::int16_t k1 = Low16(TruncToInt(SafeRatio(n, s) * SuperScriptWeight(code, col)));
    const std::int16_t k2 = Low16(TruncToInt(SafeRatio(n, s) * SubScriptWeight(code, col)));
    const int dir = kind == EQTEMP_subscript_superscript ? -1 : 1;
    MoveX(sup, dir * k1);
    MoveX(sub, dir * k2);
  }

  // The script slots by the template's kind; a missing slot leaves the
  // template as it is.
  bool FindSlots() {
    if (kind == EQTEMP_subscript_superscript || kind == EQTEMP_lsubscript_lsuperscript) {
      sub = Slot(T, 0);
      sup = Slot(T, 1);
      return sub != nullptr && sup != nullptr;
    }
    if (kind == EQTEMP_subscript || kind == EQTEMP_lsubscript) {
      sub = Slot(T, 0);
      return sub != nullptr;
    }
    sup = Slot(T, 0);
    return sup != nullptr;
  }

  // The template's placement mode; bases other than characters and
  // templates, and unknown modes, take the standard rules.
  void ReadMode() {
    mode = static_cast<std::int8_t>(TemplAlign(T) & 0xFF);
    charBase = B->m_Type == EQ_CHAR;
    templBase = B->m_Type == EQ_TEMPLATE;
    if ((mode == kAuto && !charBase && !templBase) || mode < kAuto || mode > kPercent) mode = kStandard;
  }

  // In the automatic, standard and ink modes the scripts keep to their side
  // of the base's centre cB.
  void KeepToSidesOfCentre(std::int32_t cB) {
    if (sup != nullptr && sub != nullptr) {
      if (cB < sup->eq_get_center()) MoveY(sup, cB - sup->eq_get_center());
      if (cB > sub->eq_get_center()) MoveY(sub, cB - sub->eq_get_center());
    } else if (sup != nullptr) {
      if (kind == EQTEMP_lsuperscript && mode == kAuto && templBase) {
        const std::int32_t m = sup->m_Frame.top + BoundsHeight(sup) / 2;
        if (m > cB) MoveY(sup, cB - m);
      } else if (sup->m_Frame.top > cB) {
        SetTop(sup, cB);
      }
    } else if (sub != nullptr) {
      const bool middleRule = kind == EQTEMP_lsubscript && ((mode == kAuto && templBase) || mode == kInk);
      const bool bottomRule = (mode == kAuto && charBase) || mode == kStandard ||
                              (kind == EQTEMP_subscript && ((mode == kAuto && templBase) || mode == kInk));
      if (middleRule) {
        const std::int32_t m = sub->m_Frame.top + BoundsHeight(sub) / 2;
        if (m < cB) MoveY(sub, cB - m);
      } else if (bottomRule && sub->m_Frame.bottom < cB) {
        MoveY(sub, cB - sub->m_Frame.bottom);
      }
    }
  }

  // Both scripts: at least a point of ink apart, pre-scripts of a character
  // aligned at their right, and kerned to a character's slant.
  void SeparateScripts(bool kerning) {
    const std::int32_t gap = (sub->m_Frame.top + sub->m_Bounds.top) - (sup->m_Frame.top + sup->m_Bounds.bottom);
    if (gap < g) {  // both scripts give way by half the shortfall
      MoveY(sup, TruncToInt((gap - g) * 0.5));
      MoveY(sub, TruncToInt((g - gap) * 0.5));
    }
    if (kind == EQTEMP_lsubscript_lsuperscript && charBase && mode == kAuto) {
      const std::int32_t right = std::max(sup->m_Frame.right, sub->m_Frame.right);
      MoveX(sup, right - sup->m_Frame.right);
      MoveX(sub, right - sub->m_Frame.right);
    }
    if (kerning) {
      if (B->m_SubType == EQCHAR_SINGLE) Kern();
      const std::int32_t left = std::min(sup->m_Frame.left, sub->m_Frame.left);
      MoveX(sup, -left);
      MoveX(sub, -left);
    }
  }

  // A lone subscript in the automatic mode, and a pre-subscript, keep their
  // place and take the base's baseline; otherwise the scripts move up to the
  // template's top and the baseline moves with them.
  void SetFrameAndBaseline() {
    const bool keepsPlace = (kind == EQTEMP_subscript && mode == kAuto) || kind == EQTEMP_lsubscript;
    if (keepsPlace) {
      e.fix_frame(T);
      T->m_Baseline = B->m_Baseline;
    } else {
      const std::int32_t t = sup != nullptr ? sup->m_Frame.top : sub->m_Frame.top;
      if (sup != nullptr) MoveY(sup, -t);
      if (sub != nullptr) MoveY(sub, -t);
      e.fix_frame(T);
      T->m_Baseline = B->m_Baseline - t;
    }
    e.fix_rect(T);
  }

  void Place() {
    if (!FindSlots()) return;
    e.eq_get_char_info(T);
    B = FindBase();
    if (B == nullptr) {
      PlaceWithoutBase();
      return;
    }
    if (PreScript()) {
      // The base follows in the row and is not laid out yet.
      e.__eq_calc(B);
      B->m_Fixed = 1;
    }
    ReadMode();
    int supRule = mode, subRule = mode;
    if (mode == kAuto && charBase) supRule = subRule = kStandard;
    const bool kerning = (kind == EQTEMP_subscript_superscript || kind == EQTEMP_lsubscript_lsuperscript) && charBase &&
                         (mode == kAuto || mode == kStandard);
    if (sup != nullptr) SetTop(sup, SupTop(supRule));
    if (sub != nullptr) SetTop(sub, SubTop(subRule));
    if (mode <= kInk) {
      // The base's centre in its own coordinates, as for the ink rules.
      const std::int32_t baseCentre = B->eq_get_center() - (B->m_Type == EQ_CHAR ? 0 : B->m_Frame.top);
      KeepToSidesOfCentre(baseCentre);
    }
    if (sup != nullptr && sub != nullptr) SeparateScripts(kerning);
    SetFrameAndBaseline();
  }
};

}  // namespace

void CEqn::eq_fix_subscript_superscript(CEq* t) {
  if (t != nullptr) ScriptPlacer(*this, t).Place();
}
void CEqn::eq_fix_subscript(CEq* t) {
  if (t != nullptr) ScriptPlacer(*this, t).Place();
}
void CEqn::eq_fix_superscript(CEq* t) {
  if (t != nullptr) ScriptPlacer(*this, t).Place();
}
void CEqn::eq_fix_lsubscript_lsuperscript(CEq* t) {
  if (t != nullptr) ScriptPlacer(*this, t).Place();
}
void CEqn::eq_fix_lsubscript(CEq* t) {
  if (t != nullptr) ScriptPlacer(*this, t).Place();
}
void CEqn::eq_fix_lsuperscript(CEq* t) {
  if (t != nullptr) ScriptPlacer(*this, t).Place();
}
