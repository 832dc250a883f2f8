// Horizontal brackets: a shape over or under a content with a label beyond
// it, and the queries for a bar or arrow already inside a content.
#include "model/CEqn.h"
#include "model/layout/DecorationRules.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/ModelAccess.h"

#include <algorithm>

using namespace vorne::layout;

namespace {

constexpr std::int32_t kFar = 99999;

}  // namespace

bool CEqn::is_over_bar_or_arrow_inside(CEq* box, long& y) {
  if (box == nullptr || box->m_Type != EQ_BOX || box->m_Child == nullptr) return false;
  long best = kFar, topOver = kFar, topOther = kFar;
  bool met = false;
  for (CEq* c = box->m_Child; c != nullptr; c = c->m_Next) {
    const long top = static_cast<long>(c->m_Frame.top) + c->m_Bounds.top;
    CEq* mark = (IsTemplateOf(c, EQTEMP_overarrow) || IsTemplateOf(c, EQTEMP_over)) ? Slot(c, 1) : nullptr;
    if (mark != nullptr) {
      met = true;
      const long h = static_cast<long>(c->m_Frame.top) + mark->m_Frame.top + mark->m_Baseline;
      if (h < best) {
        best = h;
        topOver = std::min(topOver, top);
      }
    } else {
      topOther = std::min(topOther, top);
    }
  }
  if (!met || topOther < topOver) return false;
  y = best;
  return true;
}

bool CEqn::is_under_bar_or_arrow_inside(CEq* box, long& y) {
  if (box == nullptr || box->m_Type != EQ_BOX || box->m_Child == nullptr) return false;
  long best = -kFar, bottomUnder = -kFar, bottomOther = -kFar;
  bool met = false;
  for (CEq* c = box->m_Child; c != nullptr; c = c->m_Next) {
    const long bottom = static_cast<long>(c->m_Frame.top) + c->m_Bounds.bottom;
    CEq* mark = (IsTemplateOf(c, EQTEMP_underarrow) || IsTemplateOf(c, EQTEMP_under)) ? Slot(c, 1) : nullptr;
    if (mark != nullptr) {
      met = true;
      const long h = static_cast<long>(c->m_Frame.top) + mark->m_Frame.top + mark->m_Baseline;
      if (h > best) {
        best = h;
        bottomUnder = std::max(bottomUnder, bottom);
      }
    } else {
      bottomOther = std::max(bottomOther, bottom);
    }
  }
  if (!met || bottomOther > bottomUnder) return false;
  y = best;
  return true;
}

// Line thickness of a shape: entry 35 (doubled for square dots), bold-thickened, at least 1.
std::int32_t CEqn::ShapeThickness(CEq* S, float v) {
  S->m_Flags &= ~EQF_FULLNAME;
  const std::int16_t face = eq_get_font_face(S);
  double base = eq_get_view_value(SpacingEntry::kShapeLineThickness, v);
  if (S->m_SubType == 82) base *= 2;
  std::int32_t t;
  if ((face & 0x01) != 0) {
    const float b = BoldThickeningPercent(*this, face);
    t = RoundToInt(base * (b / 100.0 + 1.0));
  } else {
    t = RoundToIntF(static_cast<float>(base));
  }
  return std::max(t, 1);
}

// Height of a bracket line with arrow ends: at least the arrowhead.
void CEqn::GrowToArrowhead(CEq* S, float v) {
  const GLYPH& g = m_RightArrowGlyph;
  const int n = std::clamp<int>(g.m_Count, 1, kArrowPointCount);
  const float u =
      static_cast<float>(SafeRatio(eq_get_view_size(v), static_cast<double>(eq_get_size_full()) * g.m_Units));
  const double dx = g.m_Points != nullptr ? std::abs(static_cast<double>(g.m_Points[n - 1].x - g.m_Points[0].x)) : 0.0;
  const std::int32_t want = RoundToIntF(static_cast<float>(dx * u + static_cast<std::uint32_t>(g.m_Length) * u * 1.5));
  S->m_Frame.bottom = S->m_Frame.top + std::max(FHt(S), want);
  S->m_Bounds = S->m_Frame;
}

// Sizes the shape of an over (upper) or under (lower) decoration by its kind.
void CEqn::SizeDecorationShape(CEq* S, CEq* C, bool over, std::int32_t t, float v) {
  const double V1 = eq_get_view_size(1.0f);
  const auto inkTop = [S]() { S->m_Baseline = S->m_Bounds.top; };
  const auto inkBottom = [S]() { S->m_Baseline = S->m_Bounds.bottom; };
  // clang-format off
  switch (S->m_SubType) {
    case 15: eq_size_variable_overbrace(S, C); if (!over) inkTop(); break;
    case 16: eq_size_variable_underbrace(S, C); if (over) inkBottom(); break;
    case 17: eq_size_variable_overbracket(S, C); if (!over) inkTop(); break;
    case 18: eq_size_variable_underbracket(S, C); if (over) inkBottom(); break;
    case 19: eq_size_variable_overparen(S, C); if (!over) inkTop(); break;
    case 20: eq_size_variable_underparen(S, C); if (over) inkBottom(); break;
    case 23:
      S->m_Frame = HRect{0, 0, 0, t};
      S->m_Baseline = RoundToInt(t * 0.5);
      break;
    case 25:
      S->m_Frame = HRect{0, 0, 0, RoundToInt(V1 + 2.0 * t)};
      S->m_Baseline = over ? RoundToInt(t + V1 + RoundToInt(t * 0.5)) : RoundToInt(t * 0.5);
      break;
    case 58:
      S->m_Frame = HRect{0, 0, 0, RoundToInt(2 * V1 + 3.0 * t)};
      S->m_Baseline = over ? RoundToInt(2 * V1 + 2.0 * t + RoundToInt(t * 0.5)) : RoundToInt(t * 0.5);
      break;
    case 77: case 78:
      if (over) { eq_size_variable_overparen(S, C); inkBottom(); }
      else { eq_size_variable_underparen(S, C); inkTop(); }
      break;
    default:
      if (S->m_SubType >= 83 && S->m_SubType <= 90) {
        if (over) eq_size_variable_overbrace(S, C); else eq_size_variable_underbrace(S, C);
        GrowToArrowhead(S, v);
      } else if (over) {
        eq_size_variable_overbracket(S, C);
      } else {
        eq_size_variable_underbracket(S, C);
      }
      if (over) inkBottom(); else inkTop();
      S->m_RuleThickness = t;
      break;
  }
  // clang-format on
}

bool CEqn::EndsInItalic(CEq* C) {
  if (C == nullptr || C->m_Child == nullptr) return false;
  CEq* last = eq_get_end_node(C->m_Child);
  if (last == nullptr || last->m_Type != EQ_CHAR) return false;
  if ((eq_get_font_face(last) & 0x02) != 0) return true;
  HFontInfo fi;
  fi.m_FontName = eq_get_font_name(last);
  return (fi.get_font_face_from_OpenType_name() & 0x02) != 0;
}

void CEqn::PlaceHorizontalBracket(CEq* T, bool upper) {
  CEq* C = Slot(T, 0);
  CEq* L = Slot(T, 1);
  CEq* S = Slot(T, 2);
  if (C == nullptr || L == nullptr || S == nullptr) return;
  const float v = NodePointSize(T);
  const auto Lk = [&](SpacingEntry k) { return eq_get_view_value(k, v); };
  const auto Rk = [&](SpacingEntry k) { return TruncToInt(RoundToIntF(Lk(k))); };
  const double g = m_ViewRate / 100.0;
  const std::int32_t minW = TruncToInt(std::max<double>(Rk(SpacingEntry::kShapeMinWidth), g));
  std::int32_t E1 = Rk(SpacingEntry::kShapeExtensionLeft), E2 = Rk(SpacingEntry::kShapeExtensionRight);
  const std::int32_t A = Rk(upper ? SpacingEntry::kOverShapeBaselineGap : SpacingEntry::kUnderShapeBaselineGap);
  const std::int32_t B = Rk(upper ? SpacingEntry::kOverShapeInkGap : SpacingEntry::kUnderShapeInkGap);
  const std::int32_t t = ShapeThickness(S, v);
  S->m_RuleThickness = t;
  T->m_CharInfo.get_font_info(eq_get_font_num(T), eq_get_font_face(T),
                              static_cast<float>(RoundToIntF(eq_get_font_size(T))));

  SizeDecorationShape(S, C, upper, t, v);
  const std::int32_t W = FW(C);
  if (E1 + E2 + W < minW) {
    const std::int32_t grow = (minW - E1 - E2 - W) / 2;
    E1 += grow;
    E2 += grow;
  }
  CEq* inner = C->m_Child;
  const bool exact =
      inner != nullptr && inner->m_Type == EQ_TEMPLATE && inner->m_Next == nullptr &&
      (inner->m_SubType == 3 || inner->m_SubType == 4 || inner->m_SubType == 45 || inner->m_SubType == 46);
  S->m_Frame.right = SatAdd(S->m_Frame.left, exact ? W : std::max(minW, E1 + E2 + W));
  const std::int16_t p = TempFlag(T);
  if (p != 0) {
    S->m_Frame.right = SatAdd(S->m_Frame.right, RoundToIntF(p * Lk(SpacingEntry::kShapeWidthStep)));
    if (FW(S) <= minW / 2 || S->m_Frame.right < S->m_Frame.left) S->m_Frame.right = S->m_Frame.left + minW / 2;
  }
  const std::int32_t CW = FW(C), LW = FW(L);
  CEq* wider;
  if (CW > LW) {
    MoveX(L, (CW - LW) / 2);
    wider = C;
  } else {
    MoveX(C, (LW - CW) / 2);
    MoveX(S, (LW - CW) / 2);
    wider = L;
  }
  MoveX(S, (CW - FW(S)) / 2);
  const std::int32_t x0 = wider->m_Frame.left;
  if (!exact && E1 != E2) MoveX(S, -((E1 - E2) / 2));
  if (x0 - S->m_Frame.left > 0) {
    const std::int32_t dx = x0 - S->m_Frame.left;
    MoveX(C, dx);
    MoveX(S, dx);
    MoveX(L, dx);
  }
  if (upper && EndsInItalic(C)) S->m_Frame.right = SatAdd(S->m_Frame.right, Rk(SpacingEntry::kShapeItalicExtra));
  S->m_Bounds = S->m_Frame;

  long y = 0;
  if (upper) {
    MoveY(S, TruncToInt(L->m_Frame.top + L->m_Bounds.bottom + g));
    const std::int32_t r = Rk(SpacingEntry::kInnerBarGap);
    const std::int64_t sb = static_cast<std::int64_t>(S->m_Frame.top) + S->m_Baseline;
    if (r > 0 && is_over_bar_or_arrow_inside(C, y)) {
      MoveY(C, TruncToInt(std::max<double>(sb + r - y, sb + A - C->m_Frame.top - C->m_Baseline)));
    } else {
      MoveY(C, TruncToInt(std::max<double>(B + S->m_Frame.top + S->m_Bounds.bottom - C->m_Frame.top - C->m_Bounds.top,
                                           A + sb - C->m_Frame.top - C->m_Baseline)));
    }
  } else {
    if (Lk(SpacingEntry::kInnerBarGap) > 0 && is_under_bar_or_arrow_inside(C, y)) {
      MoveY(S, TruncToInt(std::max<double>(y + Rk(SpacingEntry::kInnerBarGap) - S->m_Baseline,
                                           A - S->m_Baseline + C->m_Baseline)));
    } else {
      MoveY(S, TruncToInt(std::max<double>(
                   static_cast<double>(A) + C->m_Frame.top + C->m_Baseline - S->m_Frame.top - S->m_Baseline,
                   static_cast<double>(B) + C->m_Frame.top + C->m_Bounds.bottom - S->m_Frame.top - S->m_Baseline)));
    }
    MoveY(L, TruncToInt(S->m_Frame.bottom + g - L->m_Frame.top - L->m_Bounds.top));
  }
  fix_frame(T);
  T->m_Baseline = DecorationBaseline(T, C);
  fix_rect(T);
}

std::int32_t CEqn::DecorationBaseline(CEq* T, CEq* C) {
  switch (TemplAlign(T)) {
    case 1: {
      const std::int32_t a = T->m_CharInfo.m_Ascent, d = T->m_CharInfo.m_Descent;
      return (T->m_Frame.top + T->m_Frame.bottom) / 2 + a - (a + d) / 2;
    }
    case 2: return C->m_Frame.top + std::max(C->m_Baseline, eq_get_bottom_baseline(C->m_Child, C->m_Size));
    default: return C->m_Baseline + C->m_Frame.top;
  }
}

void CEqn::eq_fix_upper_horizontal(CEq* T) {
  if (T != nullptr) PlaceHorizontalBracket(T, true);
}
void CEqn::eq_fix_lower_horizontal(CEq* T) {
  if (T != nullptr) PlaceHorizontalBracket(T, false);
}
