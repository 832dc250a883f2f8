// Integral and large-operator boxes: a built-in symbol, its limits and the
// main box it applies to.
#include "model/CEqn.h"
#include "model/layout/DecorationRules.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/ModelAccess.h"
#include "model/layout/StretchyRows.h"

#include <algorithm>

using namespace vorne::layout;

namespace {

// Where the limits stand, in the order of the template kinds from the plain
// integral (or operator) box on.
enum LimitForm { kNoLimits = 0, kLowerBeside, kBothBeside, kLowerCentred, kBothCentred };

// One integral or large-operator box being laid out: the symbol X, the main
// box M it applies to and the limits beside, below or above the symbol.
struct LargeOpLayout {
  CEqn& e;
  CEq* T;
  bool integral;
  LimitForm form;
  CEq* main = nullptr;
  CEq* symbol = nullptr;
  CEq* lower = nullptr;
  CEq* upper = nullptr;
  float pointSize = 0;
  float onePoint = 0;         // one point at the view rate, for the vertical rules
  double onePointPixels = 0;  // the same in double precision, for the horizontal rules
  bool glyphRules = false;    // an integral's limits follow its glyph's advance and side bearing
  std::int32_t leftBearing = 0;
  std::int32_t advance = 0;

  LargeOpLayout(CEqn& eqn, CEq* t) : e(eqn), T(t) {
    const std::int32_t kind = t->m_SubType;
    integral = kind <= EQTEMP_int_under_over_box;
    form = static_cast<LimitForm>(integral ? kind - EQTEMP_int_box : kind - EQTEMP_op_box);
  }

  bool HasLower() const { return form != kNoLimits; }
  bool HasUpper() const { return form == kBothBeside || form == kBothCentred; }
  bool LimitsBeside() const { return form == kLowerBeside || form == kBothBeside; }
  float Sp(SpacingEntry k) const { return e.eq_get_view_value(k, pointSize); }

  // The symbol is always the last slot. A missing slot leaves the box as it is.
  bool FindSlots() {
    const int slotCount = form == kNoLimits ? 2 : HasUpper() ? 4 : 3;
    main = Slot(T, 0);
    symbol = Slot(T, slotCount - 1);
    lower = HasLower() ? Slot(T, 1) : nullptr;
    upper = HasUpper() ? Slot(T, 2) : nullptr;
    return main != nullptr && symbol != nullptr && (!HasLower() || lower != nullptr) &&
           (!HasUpper() || upper != nullptr);
  }

  // A multibox main box, or any main box when the template asks for it, is
  // centred on the math axis: the middle of the minus sign.
  void CentreMainOnAxis() {
    if (main->m_Type != EQ_MULTIBOX && TemplAlign(T) != 1) return;
    const HCharInfo minus = MeasureGlyph(FontSlotName(e, 3), 0, e.eq_get_font_view_size(main), kMinus);
    main->m_Baseline = RoundToInt((main->m_Frame.top + main->m_Frame.bottom) * 0.5 +
                                  (static_cast<double>(minus.m_GlyphBox.top) + minus.m_GlyphBox.bottom) * 0.5);
  }

  // The one of main box and symbol with the higher baseline moves down to the other's.
  void AlignBaselines() {
    if (main->m_Baseline < symbol->m_Baseline)
      MoveY(main, symbol->m_Baseline - main->m_Baseline);
    else
      MoveY(symbol, main->m_Baseline - symbol->m_Baseline);
  }

  void ReadPointRules() {
    onePoint = e.eq_get_view_size(1.0f);
    onePointPixels = e.m_ViewRate / 100.0;  // the view rate is in percent: at 100 a point is a pixel
    glyphRules = integral && (e.m_IntSymbolIdx == 1 || e.m_IntSymbolIdx == 3);
    leftBearing = symbol->m_CharInfo.m_LeftBearing;
    advance = symbol->m_CharInfo.m_Width;
  }

  // Limits beside the symbol, the upper placed first; the whole box moves
  // down when the upper limit reaches above its top.
  void PlaceLimitsBeside() {
    if (upper != nullptr)
      e.PlaceUpperBeside(symbol, upper, symbol->m_Frame.top + symbol->m_Bounds.top, onePoint,
                         TruncToInt(symbol->m_Frame.right + onePointPixels));
    e.PlaceLowerBeside(symbol, lower, onePoint);
    if (!integral)
      MoveX(lower, TruncToInt(symbol->m_Frame.right + onePointPixels));
    else
      PlaceLowerBesideIntegral();
    if (upper != nullptr && upper->m_Frame.top < 0) {
      const std::int32_t dy = -upper->m_Frame.top;
      for (CEq* c : {main, lower, upper, symbol}) MoveY(c, dy);
    }
  }

  // An integral's lower limit starts by its offset entry after the sign's
  // end: the glyph's advance for the designs that slant (one point further
  // for design 3), never left of the sign; its frame for the others.
  void PlaceLowerBesideIntegral() {
    const std::int32_t lowerLimitOffset = RoundToIntF(Sp(SpacingEntry::kIntegralLowerLimitOffset));
    if (!glyphRules) {
      MoveX(lower, TruncToInt(onePointPixels + (lowerLimitOffset + symbol->m_Frame.right)));
      return;
    }
    double signEnd;
    if (symbol->m_Type == EQ_VARIABLE)
      signEnd = lowerLimitOffset + symbol->m_Frame.right;
    else
      signEnd = lowerLimitOffset + symbol->m_Frame.left - leftBearing +
                static_cast<double>(std::max(SignCount(symbol), 1)) * advance;
    MoveX(lower, TruncToInt(signEnd + onePointPixels + (e.m_IntSymbolIdx == 3 ? onePointPixels : 0.0)));
    if (lower->m_Frame.left < symbol->m_Frame.left) MoveX(lower, symbol->m_Frame.left - lower->m_Frame.left);
  }

  // The upper limit centred above the symbol's ink, its ink bottom at least
  // the clearance and its baseline at least its entry above; either the limit
  // moves up or the symbol and main box move down. A slanted integral's head
  // lies right of its middle by half of advance less side bearing.
  void PlaceUpperCentred(std::int32_t inkClearance) {
    const std::int32_t upperLimitToInk = RoundToIntF(Sp(SpacingEntry::kUpperLimitToOperatorInk));
    const std::int32_t inkTop = symbol->m_Frame.top + symbol->m_Bounds.top;
    const std::int32_t drop =
        std::max(upper->m_Bounds.bottom + inkClearance - inkTop, upperLimitToInk - inkTop + upper->m_Baseline) +
        upper->m_Frame.top;
    if (drop < 1) {
      MoveY(upper, -drop);
    } else {
      MoveY(main, drop);
      MoveY(symbol, drop);
    }
    if (integral)
      MoveX(upper,
            -(glyphRules ? FW(upper) / 2 - (advance - leftBearing + FW(symbol)) / 2 : (FW(upper) - FW(symbol)) / 2));
    else
      MoveX(upper, FW(symbol) / 2 - FW(upper) / 2);
  }

  // The lower limit's baseline its entry below the symbol's ink, its top at
  // least the clearance; centred, a slanted integral's foot lying left of its
  // middle.
  void PlaceLowerCentred(std::int32_t inkClearance) {
    const std::int32_t inkToLowerLimit = RoundToIntF(Sp(SpacingEntry::kOperatorInkToLowerLimit));
    MoveY(lower,
          symbol->m_Frame.top + symbol->m_Bounds.bottom + std::max(inkToLowerLimit - lower->m_Baseline, inkClearance));
    if (integral)
      MoveX(lower,
            -(glyphRules ? FW(lower) / 2 - (leftBearing - advance + FW(symbol)) / 2 : (FW(lower) - FW(symbol)) / 2));
    else if (upper == nullptr)
      MoveX(lower, (FW(symbol) - FW(lower)) / 2);
    else
      MoveX(lower, FW(symbol) / 2 - FW(lower) / 2);
  }

  // A centred limit wider than the symbol may start left of the box: the
  // symbol and its limits then move right until it starts at 0.
  void KeepCentredLimitsInside() {
    if (upper == nullptr) {
      if (lower->m_Frame.left < 0) {
        const std::int32_t dx = -lower->m_Frame.left;
        MoveX(symbol, dx);
        MoveX(lower, dx);
      }
    } else if (lower->m_Frame.left < 0 || upper->m_Frame.left < 0) {
      const std::int32_t dx = -std::min(lower->m_Frame.left, upper->m_Frame.left);
      MoveX(symbol, dx);
      MoveX(lower, dx);
      MoveX(upper, dx);
    }
  }

  void PlaceLimitsCentred() {
    const std::int32_t inkClearance = RoundToIntF(Sp(SpacingEntry::kLimitInkClearance));
    if (upper != nullptr) PlaceUpperCentred(inkClearance);
    PlaceLowerCentred(inkClearance);
    KeepCentredLimitsInside();
  }

  // The main box follows the symbol, sliding over the lower limit and under
  // the upper one when it is short enough and clears them; otherwise it
  // follows the widest of the symbol and its limits.
  void PlaceMain(std::int32_t gap) {
    if (form == kNoLimits) {
      MoveX(main, gap + symbol->m_Frame.right);
      return;
    }
    const float slideHeight = Sp(SpacingEntry::kOperatorSlideHeight);
    const bool maySlide =
        slideHeight == 0 || (slideHeight > 0 && AbsDiff(main->m_Bounds.bottom, main->m_Bounds.top) < slideHeight);
    const bool clearsLower = main->m_Frame.top + main->m_Bounds.bottom < lower->m_Frame.top + lower->m_Bounds.top;
    const bool clearsUpper =
        upper == nullptr || upper->m_Frame.top + upper->m_Bounds.bottom < main->m_Frame.top + main->m_Bounds.top;
    if (maySlide && clearsLower && clearsUpper) {
      MoveX(main, gap + symbol->m_Frame.right);
      return;
    }
    std::int32_t right = lower->m_Frame.right;
    if (upper != nullptr) right = std::max(right, upper->m_Frame.right);
    if (form >= kLowerCentred) right = std::max(right, symbol->m_Frame.right);
    MoveX(main, gap + right);
  }
};

}  // namespace

void CEqn::PlaceLargeOpBox(CEq* T) {
  LargeOpLayout box(*this, T);
  if (!box.FindSlots()) return;
  if (box.integral && box.symbol->m_Type == EQ_VARIABLE) eq_size_variable_integral(box.symbol, box.main);
  box.pointSize = NodePointSize(T);
  const std::int32_t gap = RoundToIntF(box.Sp(box.integral ? SpacingEntry::kIntegralGap : SpacingEntry::kOperatorGap));
  eq_get_char_info(T);
  box.CentreMainOnAxis();
  box.AlignBaselines();
  box.ReadPointRules();
  if (box.LimitsBeside())
    box.PlaceLimitsBeside();
  else if (box.form >= kLowerCentred)
    box.PlaceLimitsCentred();
  box.PlaceMain(gap);
  if (box.integral) MoveY(box.symbol, -RoundToIntF(box.Sp(SpacingEntry::kIntegralRaise)));
  fix_frame(T);
  T->m_Baseline = box.main->m_Frame.top + box.main->m_Baseline;
  fix_rect(T);
}

void CEqn::eq_fix_int_box(CEq* T) {
  if (T != nullptr) PlaceLargeOpBox(T);
}
void CEqn::eq_fix_int_sub_box(CEq* T) {
  if (T != nullptr) PlaceLargeOpBox(T);
}
void CEqn::eq_fix_int_sub_super_box(CEq* T) {
  if (T != nullptr) PlaceLargeOpBox(T);
}
void CEqn::eq_fix_int_under_box(CEq* T) {
  if (T != nullptr) PlaceLargeOpBox(T);
}
void CEqn::eq_fix_int_under_over_box(CEq* T) {
  if (T != nullptr) PlaceLargeOpBox(T);
}
void CEqn::eq_fix_op_box(CEq* T) {
  if (T != nullptr) PlaceLargeOpBox(T);
}
void CEqn::eq_fix_op_sub_box(CEq* T) {
  if (T != nullptr) PlaceLargeOpBox(T);
}
void CEqn::eq_fix_op_sub_super_box(CEq* T) {
  if (T != nullptr) PlaceLargeOpBox(T);
}
void CEqn::eq_fix_op_under_box(CEq* T) {
  if (T != nullptr) PlaceLargeOpBox(T);
}
void CEqn::eq_fix_op_under_over_box(CEq* T) {
  if (T != nullptr) PlaceLargeOpBox(T);
}
