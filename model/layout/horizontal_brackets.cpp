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

// One horizontal bracket being laid out: the content C, the shape S over or
// under it and the label L beyond the shape.
struct BracketLayout {
  CEqn& e;
  CEq* C;
  CEq* L;
  CEq* S;
  bool upper;
  float pointSize;
  double onePoint;  // the least shape width, and the gap between shape and label
  std::int32_t minWidth = 0;
  std::int32_t extendLeft = 0;
  std::int32_t extendRight = 0;
  std::int32_t baselineGap = 0;  // least distance between the shape's and the content's baselines
  std::int32_t inkGap = 0;       // least gap between the shape and the content's ink
  bool exact = false;            // the shape takes exactly the content's width

  BracketLayout(CEqn& eqn, CEq* t, CEq* c, CEq* l, CEq* s, bool isUpper)
      : e(eqn), C(c), L(l), S(s), upper(isUpper), pointSize(eqn.NodePointSize(t)), onePoint(eqn.m_ViewRate / 100.0) {}

  float Sp(SpacingEntry k) const { return e.eq_get_view_value(k, pointSize); }
  std::int32_t RoundedSp(SpacingEntry k) const { return TruncToInt(RoundToIntF(Sp(k))); }

  void ReadGaps() {
    minWidth = TruncToInt(std::max<double>(RoundedSp(SpacingEntry::kShapeMinWidth), onePoint));
    extendLeft = RoundedSp(SpacingEntry::kShapeExtensionLeft);
    extendRight = RoundedSp(SpacingEntry::kShapeExtensionRight);
    baselineGap = RoundedSp(upper ? SpacingEntry::kOverShapeBaselineGap : SpacingEntry::kUnderShapeBaselineGap);
    inkGap = RoundedSp(upper ? SpacingEntry::kOverShapeInkGap : SpacingEntry::kUnderShapeInkGap);
  }

  // The shape spans the content and both extensions, at least the least
  // width (a short one grows at both ends alike); the template's width steps
  // then widen or narrow it, down to half the least width.
  void SetWidth(std::int16_t widthSteps) {
    const std::int32_t W = FW(C);
    if (extendLeft + extendRight + W < minWidth) {
      const std::int32_t grow = (minWidth - extendLeft - extendRight - W) / 2;
      extendLeft += grow;
      extendRight += grow;
    }
    exact = IsSingleDecoration(C);
    S->m_Frame.right = SatAdd(S->m_Frame.left, exact ? W : std::max(minWidth, extendLeft + extendRight + W));
    if (widthSteps != 0) {
      S->m_Frame.right = SatAdd(S->m_Frame.right, RoundToIntF(widthSteps * Sp(SpacingEntry::kShapeWidthStep)));
      if (FW(S) <= minWidth / 2 || S->m_Frame.right < S->m_Frame.left)
        S->m_Frame.right = S->m_Frame.left + minWidth / 2;
    }
  }

  // Content and label centred on each other, the shape on the content and
  // shifted by half the difference of the extensions; all move right when
  // the shape starts left of the wider of content and label. Over an italic
  // content the shape reaches further right.
  void PlaceAcross() {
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
    if (!exact && extendLeft != extendRight) MoveX(S, -((extendLeft - extendRight) / 2));
    if (x0 - S->m_Frame.left > 0) {
      const std::int32_t dx = x0 - S->m_Frame.left;
      MoveX(C, dx);
      MoveX(S, dx);
      MoveX(L, dx);
    }
    if (upper && e.EndsInItalic(C))
      S->m_Frame.right = SatAdd(S->m_Frame.right, RoundedSp(SpacingEntry::kShapeItalicExtra));
    S->m_Bounds = S->m_Frame;
  }

  // Upper: the shape a point below the label's ink, the content's baseline
  // and ink the gaps below the shape; under an inner over bar or arrow, that
  // one's baseline the inner bar gap below the shape's.
  void PlaceAboveContent() {
    long innerBaseline = 0;
    MoveY(S, TruncToInt(L->m_Frame.top + L->m_Bounds.bottom + onePoint));
    const std::int32_t r = RoundedSp(SpacingEntry::kInnerBarGap);
    const std::int64_t sb = static_cast<std::int64_t>(S->m_Frame.top) + S->m_Baseline;
    if (r > 0 && CEqn::is_over_bar_or_arrow_inside(C, innerBaseline)) {
      MoveY(C, TruncToInt(std::max<double>(sb + r - innerBaseline, sb + baselineGap - C->m_Frame.top - C->m_Baseline)));
    } else {
      MoveY(C,
            TruncToInt(std::max<double>(inkGap + S->m_Frame.top + S->m_Bounds.bottom - C->m_Frame.top - C->m_Bounds.top,
                                        baselineGap + sb - C->m_Frame.top - C->m_Baseline)));
    }
  }

  // Lower: the shape's baseline the gaps below the content's baseline and
  // ink (below an inner under bar or arrow, the inner bar gap below that
  // one's), the label a point below the shape.
  void PlaceBelowContent() {
    long innerBaseline = 0;
    if (Sp(SpacingEntry::kInnerBarGap) > 0 && CEqn::is_under_bar_or_arrow_inside(C, innerBaseline)) {
      MoveY(S, TruncToInt(std::max<double>(innerBaseline + RoundedSp(SpacingEntry::kInnerBarGap) - S->m_Baseline,
                                           baselineGap - S->m_Baseline + C->m_Baseline)));
    } else {
      MoveY(S,
            TruncToInt(std::max<double>(
                static_cast<double>(baselineGap) + C->m_Frame.top + C->m_Baseline - S->m_Frame.top - S->m_Baseline,
                static_cast<double>(inkGap) + C->m_Frame.top + C->m_Bounds.bottom - S->m_Frame.top - S->m_Baseline)));
    }
    MoveY(L, TruncToInt(S->m_Frame.bottom + onePoint - L->m_Frame.top - L->m_Bounds.top));
  }
};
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
  if (S->m_SubType == 82) base *= 2;  // square dots are drawn with a doubled line
  std::int32_t t;
  if ((face & 0x01) != 0) {
    const float b = BoldThickeningPercent(*this, face);  // percent thicker
    t = RoundToInt(base * (b / 100.0 + 1.0));
  } else {
    t = RoundToIntF(static_cast<float>(base));
  }
  return std::max(t, 1);
}

// Height of a bracket line with arrow ends: at least the upright arrowhead,
// its width across the shaft and one and a half times its length along it
// (the head and half a head of the line it ends).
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
  // A line shape's baseline runs through the middle of the line nearest the
  // content (the last over it, the first under it); double and triple lines
  // leave a point between their lines.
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
  BracketLayout b(*this, T, C, L, S, upper);
  b.ReadGaps();
  const std::int32_t t = ShapeThickness(S, b.pointSize);
  S->m_RuleThickness = t;
  LoadNodeFontMetrics(*this, T, static_cast<float>(RoundToIntF(eq_get_font_size(T))));
  SizeDecorationShape(S, C, upper, t, b.pointSize);
  b.SetWidth(TempFlag(T));
  b.PlaceAcross();
  if (upper)
    b.PlaceAboveContent();
  else
    b.PlaceBelowContent();
  fix_frame(T);
  T->m_Baseline = DecorationBaseline(T, C);
  fix_rect(T);
}

// The template's baseline by its alignment: 2 the lowest baseline of the
// slot's size, 1 where the template's vertical middle is the middle of the
// font's ascent and descent, otherwise its natural baseline.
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
