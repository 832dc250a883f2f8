// Template boxes: a frame of one of many styles around a content, and the
// slot templates that only take their content's baseline.
#include "model/CEqn.h"
#include "model/layout/DecorationRules.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/ModelAccess.h"
#include "model/layout/PolygonWidth.h"

#include <algorithm>

using namespace vorne::layout;

namespace {
// The square root of 3 to five places, not in full, so that triangle frames
// keep their widths to the pixel: an equilateral triangle h high is 2h / √3
// wide when it points up, and h √3 / 2 deep when it points sideways.
constexpr double kSqrt3AsWritten = 1.73205;
// cos 72°, a fifth of a turn: the pentagon frame's circumradius is half its
// height grown by half the height times cos² 72°.
constexpr double kCos72 = 0.3090169943749481;
// The angles the pentagon's and the hexagon's corners are counted from.
constexpr double kMinusHalfPi = -1.5707963267949;
constexpr double kHalfPi = 1.5707963267949;

enum class Rule { kSquare, kWide, kShape, kTriangleUp, kTriangleSide, kPentagon, kHexagon, kOctagon, kRect };

Rule RuleOf(BOX_STYLE s) {
  if (s == 7) return Rule::kSquare;
  if (s == 8) return Rule::kWide;
  if ((s >= 9 && s <= 15) || s == 18 || s == 19 || (s >= 22 && s <= 28) || (s >= 31 && s <= 34)) return Rule::kShape;
  if (s == 16 || s == 20) return Rule::kTriangleUp;
  if (s == 17 || s == 21) return Rule::kTriangleSide;
  if (s == 29 || s == 36) return Rule::kPentagon;
  if (s == 30) return Rule::kHexagon;
  if (s == 35) return Rule::kOctagon;
  return Rule::kRect;  // 0 to 6, 37 and above, and any unknown style
}
// The frame's two line thicknesses: the ordinary line and the oval's, both
// thicker by the bold percentage for a bold frame; a line that is drawn at
// all is at least a pixel thick.
struct FrameLines {
  double line;
  double oval;
};

FrameLines FrameLineThickness(CEqn& e, CEq* F, float pointSize) {
  const auto L = [&](SpacingEntry k) { return static_cast<double>(e.eq_get_view_value(k, pointSize)); };
  double lw = L(SpacingEntry::kFrameLineThickness), lw2 = L(SpacingEntry::kOvalLineThickness);
  if ((e.eq_get_font_face(F) & 0x01) != 0) {
    const double s = e.eq_spacing(SpacingEntry::kBoldThickening).m_Value;  // percent thicker
    lw = RoundToInt(lw * (s / 100.0 + 1.0));
    lw2 = RoundToInt(lw2 * (s / 100.0 + 1.0));
  }
  lw = lw > 0 ? std::max(lw, 1.0) : 0.0;
  lw2 = lw2 > 0 ? std::max(lw2, 1.0) : 0.0;
  return {lw, lw2};
}

// The frame's width by its style, h being its height; the shaped and
// rectangular frames also give how far the content moves in (they do not
// centre it). Returns false for those.
bool SetFrameWidth(CEqn& e, CEq* F, Rule rule, std::int32_t contentWidth, const FrameLines& lines, float pointSize,
                   std::int32_t& shift) {
  const auto L = [&](SpacingEntry k) { return static_cast<double>(e.eq_get_view_value(k, pointSize)); };
  const double lw = lines.line, lw2 = lines.oval;
  const std::int32_t cw = contentWidth;
  const std::int32_t h = F->m_Frame.bottom;
  // clang-format off
  switch (rule) {
    case Rule::kSquare: F->m_Frame.right = h; return true;
    case Rule::kWide:
      F->m_Frame.right = RoundToInt(cw + 2 * lw2 + 2 * L(SpacingEntry::kFrameShapeMargin));
      shift = RoundToInt(lw2 + L(SpacingEntry::kFrameShapeMargin));
      return false;
    case Rule::kShape:
      F->m_Frame.right = RoundToInt(cw + 2 * lw + 2 * L(SpacingEntry::kFrameShapeMargin));
      shift = RoundToInt(lw + L(SpacingEntry::kFrameShapeMargin));
      return false;
    case Rule::kTriangleUp: F->m_Frame.right = RoundToInt(2.0 * h / kSqrt3AsWritten); return true;
    case Rule::kTriangleSide: F->m_Frame.right = RoundToInt(h * kSqrt3AsWritten * 0.5); return true;
    case Rule::kPentagon: {
      const int r = TruncToInt(h / 2 + h * kCos72 * kCos72 * 0.5);
      F->m_Frame.right = TruncToInt(GetPolygonWidth(r, kMinusHalfPi, 5) + lw);
      return true;
    }
    case Rule::kHexagon: F->m_Frame.right = TruncToInt(GetPolygonWidth(h / 2, kHalfPi, 6) + lw); return true;
    case Rule::kOctagon:
      F->m_Frame.right = std::max(RoundToInt(cw + 2 * lw + 2 * L(SpacingEntry::kFrameRectMargin)), h);
      return true;
    case Rule::kRect:
      F->m_Frame.right = RoundToInt(cw + 2 * lw + 2 * L(SpacingEntry::kFrameRectMargin));
      shift = RoundToInt(lw + L(SpacingEntry::kFrameRectMargin));
      return false;
  }
  // clang-format on
  return true;
}
}  // namespace

void CEqn::eq_fix_templ_box(CEq* T) {
  if (T == nullptr) return;
  CEq* C = Slot(T, 0);
  CEq* F = Slot(T, 1);
  if (C == nullptr || F == nullptr) return;
  F->m_Flags &= ~EQF_FULLNAME;
  const float v = NodePointSize(T);
  const auto L = [&](SpacingEntry k) { return static_cast<double>(eq_get_view_value(k, v)); };
  const FrameLines lines = FrameLineThickness(*this, F, v);

  // The frame's height: the content's ink plus the margin above and below,
  // at least the frame's own heights above and below the baseline, and the
  // line's thickness.
  const std::int32_t asc = C->m_Baseline - C->m_Bounds.top;
  const std::int32_t desc = C->m_Bounds.bottom - C->m_Baseline;
  const std::int32_t cw = FW(C);
  const Rule rule = RuleOf(FrameBoxStyle(F));
  const bool circle = rule == Rule::kSquare || rule == Rule::kWide;
  const double t = circle ? lines.oval : lines.line;
  const double p = circle ? L(SpacingEntry::kOvalFrameMargin) : L(SpacingEntry::kFrameInkMargin);
  F->m_Frame = HRect{};
  F->m_Baseline = RoundToInt(std::max(L(SpacingEntry::kFrameTopToBaseline), asc + p) + t);
  F->m_Frame.bottom = RoundToInt(F->m_Baseline + std::max(L(SpacingEntry::kBaselineToFrameBottom), desc + p) + t);
  std::int32_t shift = 0;
  const bool centre = SetFrameWidth(*this, F, rule, cw, lines, v, shift);
  F->m_RuleThickness = RoundToInt(t);

  // Content and frame centred on each other, or the content moved in, then
  // their baselines aligned.
  if (centre) {
    if (FW(F) < cw)
      MoveX(F, (cw - FW(F)) / 2);
    else
      MoveX(C, (FW(F) - cw) / 2);
  } else {
    MoveX(C, shift);
  }
  F->m_Bounds = F->m_Frame;
  if (F->m_Baseline > C->m_Baseline)
    MoveY(C, F->m_Baseline - C->m_Baseline);
  else
    MoveY(F, C->m_Baseline - F->m_Baseline);
  fix_frame(T);
  // clang-format off
  switch (TemplAlign(T)) {
    case 2: T->m_Baseline = std::max(eq_get_bottom_baseline(C, C->m_Size), C->m_Baseline) + T->m_Frame.top; break;
    case 1: {
      const std::int32_t a = C->m_CharInfo.m_Ascent, d = C->m_CharInfo.m_Descent;
      T->m_Baseline = (T->m_Frame.top + T->m_Frame.bottom) / 2 + a - (a + d) / 2;
      break;
    }
    default: T->m_Baseline = C->m_Baseline + C->m_Frame.top; break;
  }
  // clang-format on
  fix_rect(T);
}

void CEqn::eq_fix_templ_box_slot(CEq* T) {
  if (T == nullptr || T->m_Child == nullptr) return;
  eq_get_char_info(T);
  fix_frame(T);
  T->m_Baseline = T->m_Child->m_Baseline + T->m_Child->m_Frame.top;
  fix_rect(T);
}
