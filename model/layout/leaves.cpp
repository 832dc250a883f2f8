// Measuring of every leaf kind: frame, ink bounds and baseline in view pixels,
// and the three small size maps used across the model and the editor.
#include "model/CEqn.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/LayoutMath.h"
#include "model/layout/LayoutTables.h"
#include "model/layout/ModelAccess.h"
#include "model/layout/StretchyRows.h"
#include "model/UnicodeCharacter.h"

#include <cstdlib>

using namespace vorne::layout;

namespace {

constexpr float kEmptyBoxWidthEm = 0.375f;  // an empty slot is three eighths of an em wide
constexpr std::int32_t kHyphen = 45;

int SizeClassIndex(std::int32_t size) {
  if (size == 1) return 1;
  if (size == 2 || size == 10) return 2;
  return 0;
}

std::int32_t InkWidth(const HRect& box) { return AbsDiff(box.right, box.left); }
std::int32_t InkHeight(const HRect& box) { return AbsDiff(box.bottom, box.top); }

// The struts, phantoms, marks, spaces and fills are made only inside rows.
void RequireRowChild(const CEq* n, std::int32_t kind, bool checkKind) {
  if (n == nullptr || (checkKind && n->m_Type != kind) || n->m_Parent == nullptr || n->m_Parent->m_Type != EQ_BOX)
    ThrowAssert();
}

}  // namespace

std::int32_t CEqn::eq_size_script(std::int32_t size) {
  switch (size) {
    case EQSIZE_FULL: return EQSIZE_SUB;
    case EQSIZE_SUB: return EQSIZE_SUBSUB;
    case EQSIZE_SUBSUB: return EQSIZE_SUBSUB2;
    case EQSIZE_SYMBOL: return EQSIZE_SUBSYMBOL;
    case EQSIZE_INTEGRAL: return EQSIZE_SUBINTEGRAL;
    default: return size;
  }
}

std::int32_t CEqn::eq_size_symbol(std::int32_t size) {
  switch (size) {
    case EQSIZE_FULL: return EQSIZE_SYMBOL;
    case EQSIZE_SUB:
    case EQSIZE_SUBSUB: return EQSIZE_SUBSYMBOL;
    default: return size;
  }
}

SpacingEntry CEqn::eq_size_line(CEq* t) {
  constexpr SpacingEntry kThinRule = SpacingEntry::kScriptRuleThickness;
  constexpr SpacingEntry kRule = SpacingEntry::kRuleThickness;
  if (t == nullptr || t->m_Parent == nullptr) return kRule;
  if (IsTemplateOf(t, EQTEMP_script_vertical_fraction) || IsTemplateOf(t, EQTEMP_script_diagonal_fraction))
    return kThinRule;
  const CEq* gp = t->m_Parent->m_Parent;
  if (gp != nullptr && (IsTemplateOf(gp, EQTEMP_vertical_fraction) || IsTemplateOf(gp, EQTEMP_diagonal_fraction) ||
                        IsTemplateOf(gp, EQTEMP_slash_fraction)))
    return kThinRule;
  const CEq* first = Slot(t, 0);
  if (first != nullptr && (first->m_Type == EQ_BOX || first->m_Type == EQ_MULTIBOX) &&
      (first->m_Size == 1 || first->m_Size == 2 || first->m_Size == 10))
    return kThinRule;
  return kRule;
}

// Point size of a node's size, with an integral's own symbol sizes.
float CEqn::NodePointSize(const CEq* n) {
  const std::int32_t s = n->m_Type == EQ_INTEGRAL ? IntegralSizeIndex(n->m_Size) : n->m_Size;
  return eq_get_value(eq_get_size_unit(s), eq_get_size_full());
}

// Nominal ascent of a point size: the part above the baseline, by entry 98.
double CEqn::NominalAscent(float pointSize) {
  const float above = 100.0f - eq_spacing(SpacingEntry::kDescentPercent).m_Value;
  return static_cast<double>(above) / 100.0 * static_cast<double>(eq_get_view_size(pointSize));
}

void CEqn::eq_size_box(CEq* n) {
  if (n == nullptr) return;
  const float v = eq_get_view_size(NodePointSize(n));
  eq_get_font_info(n);
  const std::int32_t w = TruncToInt(v * kEmptyBoxWidthEm);
  const std::int32_t h = TruncToInt(v);
  n->m_Frame = HRect{0, 0, w, h};
  n->m_Bounds = HRect{1, 0, std::abs(w), SatAdd(std::abs(h), -1)};
  n->m_Baseline = RoundToIntF(static_cast<float>(NominalAscent(NodePointSize(n))));
}

void CEqn::MeasureText(CEq* n) {
  const double A = NominalAscent(NodePointSize(n));
  // clang-format off
  switch (n->m_SubType) {
    case EQCHAR_SINGLE:
      n->m_CharInfo.m_CharCode = static_cast<std::uint16_t>(n->m_Code & 0xFFFF);
      eq_get_char_info(n);
      break;
    case EQCHAR_DOUBLE: eq_get_twobyte_info(n); break;
    case EQCHAR_UNICODE: eq_get_unicode_info(*this, n); break;
    case EQCHAR_SYMBOL: {
      std::uint32_t glyph = SymbolRowGlyph(*this, n->m_Code) & 0xFFu;
      if ((n->m_Style == 3 || n->m_Style == 4) && !isQXGreekCodedFont(n)) glyph = GreekCodeMap(glyph) & 0xFFu;
      // A signed byte widened: codes from 128 up never meet the dash substitutions.
      n->m_CharInfo.m_CharCode = static_cast<std::uint16_t>(static_cast<std::int16_t>(static_cast<std::int8_t>(glyph)));
      eq_get_char_info(n);
      break;
    }
    default: return;
  }
  // clang-format on
  const HRect& box = n->m_CharInfo.m_GlyphBox;
  const std::int32_t T = box.bottom;  // highest ink point, y upward
  const std::int32_t a = A > T ? TruncToInt(A) : T;
  n->m_CharInfo.m_Ascent = Low16(a);
  const std::int32_t W = InkWidth(box);
  const std::int32_t d = n->m_CharInfo.m_Descent;
  n->m_Frame = HRect{0, 0, W, SatAdd(d, a)};
  const std::int32_t top = std::max(0, SatAdd(a, -T));
  n->m_Bounds = HRect{0, top, W, SatAdd(top, AbsDiff(T, box.top))};

  int row;
  const bool symbol = n->m_SubType == EQCHAR_SYMBOL;
  const bool ownRow = symbol ? (n->m_Style >= 1 && n->m_Style <= 10) : (n->m_Style <= 10);
  if (ownRow)
    row = n->m_Style + SizeClassIndex(n->m_Size) * kStyleRowsPerBlock;
  else
    row = kStyleRowHighStylesFull + SizeClassIndex(n->m_Size);
  const HUnit shift = StyleRowShift(*this, row);
  if (shift.m_Value == 0.0f)
    n->m_Baseline = a;
  else
    n->m_Baseline = RoundToIntF(static_cast<float>(a) + eq_get_view_size(shift.to_point(NodePointSize(n))));
}

void CEqn::eq_size_char(CEq* n) {
  if (n == nullptr) return;
  CEq* accents = HasAccentInfo(n) ? n->GetAccentInfo()->m_AllAccents : nullptr;
  for (CEq* a = accents; a != nullptr; a = a->m_NextAccent) {
    eq_size_accent(a);
    a->m_Flags = (a->m_Flags & ~EQF_RECALC) | EQF_CALCED;
  }
  if (n->m_SubType != EQCHAR_SINGLE && n->m_SubType != EQCHAR_DOUBLE && n->m_SubType != EQCHAR_SYMBOL &&
      n->m_SubType != EQCHAR_UNICODE)
    return;
  MeasureText(n);
  if (accents != nullptr) eq_fix_accent(n);

  // A horizontal strut before the character widens it.
  CEq* s = n->m_Prev;
  if (s != nullptr && s->m_Type == EQ_MATHSTRUCT_H) {
    const std::int32_t own = AbsDiff(n->m_Frame.right, n->m_Frame.left);
    const std::int32_t W = std::max(AbsDiff(s->m_Bounds.right, s->m_Bounds.left), own);
    n->m_Frame.right = SatAdd(n->m_Frame.left, W);
    const std::int32_t extra = W - AbsDiff(n->m_Bounds.right, n->m_Bounds.left);
    std::int32_t dx = 0;
    if (s->m_Code == 3) dx = extra / 2;
    if (s->m_Code == 5) dx = extra;
    n->m_Bounds.left = SatAdd(n->m_Bounds.left, dx);
    n->m_Bounds.right = SatAdd(n->m_Bounds.right, dx);
  }
}

void CEqn::eq_size_accent(CEq* n) {
  if (n == nullptr) return;
  const std::int32_t code = AccentCode(n);
  const bool vector = code == 3 || (code >= 26 && code <= 29);
  if (vector && m_UseGlyphVectorAccent == 0) {
    // Long enough to read as an arrow over a single letter: five points, and
    // eight for the left arrow of code 26.
    const std::int32_t minLen = TruncToInt(eq_get_view_size(code == 26 ? 8.0f : 5.0f));
    // clang-format off
    switch (code) {
      case 3: eq_size_variable_rightarrow(n, minLen); break;
      case 26: case 27: eq_size_variable_leftarrow(n, minLen); break;
      case 28: n->m_SubType = 53; eq_size_variable_rightarrow(n, minLen); break;
      case 29: n->m_SubType = 51; eq_size_variable_leftarrow(n, minLen); break;
      default: break;
    }
    // clang-format on
    return;
  }
  n->m_CharInfo.m_CharCode = static_cast<std::uint16_t>(SymbolRowGlyph(*this, n->m_Code) & 0xFFFF);
  eq_get_char_info(n);
  const HRect& box = n->m_CharInfo.m_GlyphBox;
  n->m_Frame = HRect{0, 0, InkWidth(box), InkHeight(box)};
  n->m_Bounds = n->m_Frame;
}

// Baseline of a sign centred on the math axis: the middle of a hyphen of the
// parent's size in the axis font.
std::int32_t CEqn::AxisCentredBaseline(const CEq* n, float pointSize) {
  HCharInfo hy;
  hy.m_FontName = FontSlotName(*this, kAxisFontSlot + FontGroupOfSize(n->m_Parent->m_Size));
  hy.m_Face = 0;
  const float v = eq_get_view_size(pointSize);
  if (v > 0) hy.m_PointSize = v;
  hy.m_CharCode = kHyphen;
  hy.get_char_info();
  const double mid = (n->m_Frame.top + static_cast<double>(n->m_Frame.bottom)) * 0.5 +
                     (hy.m_GlyphBox.bottom + static_cast<double>(hy.m_GlyphBox.top)) * 0.5;
  return RoundToInt(mid);
}

void CEqn::eq_size_large_symbol(CEq* n) {
  if (n == nullptr || n->m_Parent == nullptr) return;
  const float P = NodePointSize(n->m_Parent);
  const std::uint32_t glyph = SymbolRowGlyph(*this, n->m_SubType);
  n->m_CharInfo.m_CharCode = static_cast<std::uint16_t>(glyph & 0xFFFF);
  eq_get_char_info(n);
  const HRect& box = n->m_CharInfo.m_GlyphBox;
  const std::int64_t copies = std::max<std::int64_t>(SignCount(n), 1);
  const double w = static_cast<double>(InkWidth(box)) + static_cast<double>(copies - 1) * n->m_CharInfo.m_Width - 1;
  n->m_Frame = HRect{0, 0, TruncToInt(w), InkHeight(box)};
  n->m_Bounds = n->m_Frame;
  n->m_Baseline = AxisCentredBaseline(n, P);
}

void CEqn::eq_size_integral(CEq* n) {
  if (n == nullptr || n->m_Parent == nullptr) return;
  const float P = NodePointSize(n->m_Parent);
  // The design is resolved for this node alone: the shared symbol table is
  // not rewritten, so another equation keeps its own integral design.
  n->m_CharInfo.m_CharCode = static_cast<std::uint16_t>(IntVariant(m_IntSymbolIdx).m_Glyph & 0xFFFF);
  eq_get_char_info(n);
  const std::int32_t c = n->m_SubType != 0 ? eq_get_integral_circle_width(n) : 0;
  const HRect& box = n->m_CharInfo.m_GlyphBox;
  const std::int64_t copies = std::max<std::int64_t>(SignCount(n), 1);
  const double w =
      static_cast<double>(std::max(c, InkWidth(box))) + static_cast<double>(copies - 1) * n->m_CharInfo.m_Width;
  n->m_Frame = HRect{0, 0, TruncToInt(w), InkHeight(box)};
  n->m_Bounds = n->m_Frame;
  n->m_Baseline = AxisCentredBaseline(n, P);
}

void CEqn::eq_size_wide_symbol(CEq* n) {
  if (n == nullptr || n->m_Parent == nullptr) return;
  n->m_CharInfo.m_CharCode = static_cast<std::uint16_t>(SymbolRowGlyph(*this, n->m_Code) & 0xFFFF);
  eq_get_char_info(n);
  const HRect& box = n->m_CharInfo.m_GlyphBox;
  n->m_Frame = HRect{0, 0, InkWidth(box), InkHeight(box)};
  n->m_Bounds = n->m_Frame;
  n->m_Baseline = n->m_Frame.bottom;
}

void CEqn::eq_size_mathstruct(CEq* n) {
  RequireRowChild(n, EQ_MATHSTRUCT, true);
  const float P = NodePointSize(n->m_Parent);
  const std::int32_t h = RoundToIntF(eq_get_view_size(P));
  n->m_Frame = HRect{0, 0, 0, h};
  n->m_Bounds = HRect{0, 0, 0, h};
  n->m_Baseline = RoundToIntF(static_cast<float>(NominalAscent(P)));
}

void CEqn::eq_size_mathstruct_ascent(CEq* n) {
  RequireRowChild(n, EQ_MATHSTRUCT_ASCENT, true);
  const double A = NominalAscent(NodePointSize(n->m_Parent));
  const std::int32_t a = TruncToInt(A);
  n->m_Frame = HRect{0, 0, 0, a};
  n->m_Bounds = HRect{0, 0, 0, a};
  n->m_Baseline = RoundToIntF(static_cast<float>(A));
}

void CEqn::eq_size_mathstruct_descent(CEq* n) {
  RequireRowChild(n, EQ_MATHSTRUCT_DESCENT, true);
  const float P = NodePointSize(n->m_Parent);
  const double V = eq_get_view_size(P);
  const std::int32_t a = RoundToInt(NominalAscent(P));
  const std::int32_t e = RoundToInt(eq_spacing(SpacingEntry::kDescentPercent).m_Value / 100.0 * V);
  n->m_Frame = HRect{0, 0, 0, e};
  n->m_Bounds = HRect{0, a, 0, RoundToIntF(static_cast<float>(V))};
  n->m_Baseline = a;
}

void CEqn::eq_size_mathstruct_h(CEq* n) {
  RequireRowChild(n, EQ_MATHSTRUCT_H, true);
  const float P = NodePointSize(n->m_Parent);
  const float V = eq_get_view_size(P);
  const std::int32_t a = RoundToInt(NominalAscent(P));
  // The width the strut gives the character after it: half an em for codes
  // 6 to 8, a whole em for 3 to 5; its ink reaches two points above the ascent.
  std::int32_t w = 0;
  if (n->m_Code >= 6 && n->m_Code <= 8) w = RoundToIntF(V * 0.5f);
  if (n->m_Code >= 3 && n->m_Code <= 5) w = RoundToIntF(V);
  n->m_Frame = HRect{};
  n->m_Bounds = HRect{0, SatAdd(a, -TruncToInt(eq_get_view_size(2.0f))), w, a};
  n->m_Baseline = a;
}

// A phantom takes its room from its content, measured before it and never
// drawn: a vertical phantom its height and depth with no width, a horizontal
// one its width, standing on the baseline with no height.
void CEqn::eq_size_vphantom(CEq* n) {
  RequireRowChild(n, EQ_VPHANTOM, true);
  const CEq* content = PhantomContent(n);
  if (content == nullptr) return;
  n->m_Frame = HRect{0, 0, 0, SatAdd(content->m_Frame.bottom, -content->m_Frame.top)};
  n->m_Bounds = HRect{0, content->m_Bounds.top, 0, content->m_Bounds.bottom};
  n->m_Baseline = content->m_Baseline;
}

void CEqn::eq_size_hphantom(CEq* n) {
  RequireRowChild(n, EQ_HPHANTOM, true);
  const CEq* content = PhantomContent(n);
  if (content == nullptr) return;
  const std::int32_t width = SatAdd(content->m_Frame.right, -content->m_Frame.left);
  n->m_Frame = HRect{0, 0, width, 0};
  n->m_Bounds = HRect{0, 0, width, 0};
  n->m_Baseline = 0;
}

void CEqn::eq_size_align(CEq* n) {
  RequireRowChild(n, EQ_ALIGN, false);
  // r / 100 is one point in view pixels (the rate is in percent): the mark
  // is two points tall and its ink one point to either side.
  const std::int32_t r = m_ViewRate;
  n->m_Frame = HRect{0, 0, 0, r / 50};
  n->m_Bounds = HRect{-(r / 100), 0, r / 100, r / 50};
  n->m_Baseline = RoundToInt(r / 50.0);
}

void CEqn::eq_size_tab(CEq* n) { RequireRowChild(n, EQ_TAB, true); }

void CEqn::eq_size_space(CEq* n) {
  RequireRowChild(n, EQ_SPACE, true);
  eq_get_font_info(n);
  const std::int8_t c = static_cast<std::int8_t>(n->m_SubType & 0xFF);
  std::int32_t w;
  if (c >= 30 && c <= 39)
    w = n->m_Prev != nullptr ? RoundToIntF(eq_get_space_width(c, eq_get_font_view_size(n))) : 0;
  else if (c == 0)
    w = TruncToInt(eq_get_view_size(1.0f));
  else
    w = RoundToIntF(eq_get_space_width(c, eq_get_font_view_size(n)));
  // A space stands half the nominal ascent tall, and at least one point.
  const double A = NominalAscent(NodePointSize(n->m_Parent));
  const std::int32_t h = std::max(RoundToInt(RoundToInt(A) * 0.5), m_ViewRate / 100);
  n->m_Frame = HRect{0, 0, w, h};
  n->m_Bounds = n->m_Frame;
  n->m_Baseline = h;
}

void CEqn::eq_size_hfill(CEq* n) {
  RequireRowChild(n, EQ_HFILL, false);
  // Two points tall (r / 100 is one point); its width comes from the row.
  const std::int32_t r = m_ViewRate;
  n->m_Frame = HRect{0, 0, 0, r / 50};
  n->m_Bounds = HRect{0, 0, 0, r / 50};
  n->m_Baseline = RoundToInt(r / 50.0);
}
