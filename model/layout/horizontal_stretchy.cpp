// Horizontal stretchy shapes: arrows sized from their arrowhead record, and
// the braces, brackets, parentheses, tilde and hat stretched to a width.
#include "model/CEqn.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/LayoutMath.h"
#include "model/layout/ModelAccess.h"
#include "model/layout/StretchyRows.h"

#include <algorithm>

using namespace vorne::layout;

namespace {

const GLYPH_POINT& Pt(const GLYPH& g, int i) {
  static const GLYPH_POINT zero{0, 0};
  if (g.m_Points == nullptr || i < 0 || i >= kArrowPointCount) return zero;
  return g.m_Points[i];
}

// Scale of an arrowhead record: view size over units times the full size.
float HeadScale(CEqn& e, float V, std::uint16_t units) {
  return static_cast<float>(SafeRatio(V, static_cast<double>(units) * e.eq_get_size_full()));
}

// The rows a wide shape is drawn from: the size variants, the pieces the
// overlap test measures (none for the tilde and hat, which are never
// assembled) and the glyph measured when the shape is assembled.
struct WideShapeRows {
  const char* base;
  const char* pieces[4];
  int test;  // 0 none, 2 two-piece, 3 three-piece
  const char* assembled;
  bool over;     // stands on its lower edge (the others hang from their upper edge)
  bool bracket;  // may be ruled instead of drawn from glyphs
};
// clang-format off
const WideShapeRows kWideShapeRows[] = {
    {"\\overbrace", {"\\overbracetp", "\\overbracemid", "\\overbracebt", "\\overbraceex"}, 3, "\\overbrace", true, false},
    {"\\underbrace", {"\\underbracetp", "\\underbracemid", "\\underbracebt", "\\underbraceex"}, 3, "\\underbrace", false, false},
    {"\\overbracket", {"\\overbrackettp", "\\overbracketex", "\\overbracketbt"}, 2, "\\overbracket", true, true},
    {"\\underbracket", {"\\underbrackettp", "\\underbracketex", "\\underbracketbt"}, 2, "\\underbrackettp", false, true},
    {"\\overparen", {"\\overparentp", "\\overparenex", "\\overparenbt"}, 2, "\\overparen", true, false},
    {"\\underparen", {"\\underparentp", "\\underparenex", "\\underparenbt"}, 2, "\\underparentp", false, false},
    {"\\widetilde", {}, 0, nullptr, true, false},
    {"\\widevarhat", {}, 0, nullptr, true, false},
};
// clang-format on

std::int32_t BracketRuleThickness(CEqn& e, float t0, std::int16_t face) {
  std::int32_t t;
  if ((face & 0x01) != 0) {
    const float S = BoldThickeningPercent(e, face);  // percent thicker
    t = RoundToInt(t0 * (S / 100.0 + 1.0));
  } else {
    t = RoundToIntF(t0);
  }
  return std::max(t, 1);
}

}  // namespace

std::int32_t CEqn::SizeArrow(CEq* n, std::uint32_t minLength, int which) {
  if (n == nullptr || n->m_Parent == nullptr) return 0;
  const float V = eq_get_view_size(NodePointSize(n->m_Parent));
  const GLYPH& R = m_RightArrowGlyph;
  const GLYPH& Lg = m_LeftArrowGlyph;
  std::uint16_t u = which == 0 ? R.m_Units : which == 1 ? Lg.m_Units : std::max(R.m_Units, Lg.m_Units);
  const float d = HeadScale(*this, V, u);
  const double L = which == 0   ? static_cast<std::uint32_t>(R.m_Length)
                   : which == 1 ? static_cast<std::uint32_t>(Lg.m_Length)
                                : static_cast<double>(static_cast<std::uint32_t>(R.m_Length)) +
                                      static_cast<std::uint32_t>(Lg.m_Length);
  const float Lh = static_cast<float>(L * d);
  float width;
  if (static_cast<float>(minLength) > std::max(Lh, 1.0f))
    width = static_cast<float>(minLength);
  else if (Lh > 1)
    width = Lh;
  else
    width = 1;

  const GLYPH& G = which == 0 ? R : Lg;
  const double H = static_cast<std::uint32_t>(G.m_Height);
  // A double arrow is two heads stacked, twice as high as one; a harpoon's
  // frame holds only the half of the head its barb is on.
  const std::int32_t v = n->m_SubType;
  double h;
  std::int32_t base = -1;  // -1: half the height
  const auto finish = [&](double hh) { return hh > 1 ? TruncToInt(hh) : 1; };
  if (which == 0) {
    if (v == 46 || v == 49)
      h = RoundToInt(H * d * 2.0);
    else if (v == 53)
      h = RoundToIntF((Pt(G, 4).y - Pt(G, 1).y) * d);
    else if (v == 54)
      h = RoundToInt(H * d * 0.5);
    else
      h = RoundToIntF(static_cast<float>(H * d));
  } else if (which == 1) {
    if (v == 45 || v == 48)
      h = RoundToIntF(static_cast<float>(H * d * 2));
    else if (v == 51)
      h = RoundToIntF((Pt(G, 0).y - Pt(G, 3).y) * d);
    else if (v == 52)
      h = RoundToIntF((Pt(G, 1).y - Pt(G, 4).y) * d);
    else
      h = RoundToIntF(static_cast<float>(H * d));
  } else {
    const double HL = static_cast<std::uint32_t>(Lg.m_Height);
    h = (v == 47 || v == 50) ? RoundToIntF(static_cast<float>(HL * d * 2)) : RoundToIntF(static_cast<float>(HL * d));
  }
  const std::int32_t height = finish(h);
  // A barb-up harpoon's shaft lies half the barb's depth (at least a pixel)
  // above its bottom; a barb-down one's the barb's depth below its top.
  if (which == 0 && v == 53) {
    const std::int32_t s = RoundToIntF(Pt(G, 4).y * d - Pt(G, 0).y * d);
    base = RoundToIntF(height - std::max(0.5f * s, 1.0f));
  } else if (which == 0 && v == 54) {
    const std::int32_t s = RoundToIntF(Pt(G, 2).y * d - Pt(G, 0).y * d);
    base = std::max(s, 1);
  } else if (which == 1 && v == 51) {
    const std::int32_t s = RoundToIntF(Pt(G, 0).y * d - Pt(G, 4).y * d);
    base = RoundToIntF(height - std::max(0.5f * s, 1.0f));
  } else if (which == 1 && v == 52) {
    const std::int32_t s = RoundToIntF(Pt(G, 0).y * d - Pt(G, 2).y * d);
    base = std::max(s, 1);
  }
  n->m_Frame = HRect{0, 0, TruncToInt(width), height};
  n->m_Bounds = n->m_Frame;
  n->m_Baseline = base >= 0 ? base : height / 2;
  return n->m_Baseline;
}

std::int32_t CEqn::eq_size_variable_rightarrow(CEq* n, std::uint32_t minLength) { return SizeArrow(n, minLength, 0); }
std::int32_t CEqn::eq_size_variable_leftarrow(CEq* n, std::uint32_t minLength) { return SizeArrow(n, minLength, 1); }
std::int32_t CEqn::eq_size_variable_leftrightarrow(CEq* n, std::uint32_t minLength) {
  return SizeArrow(n, minLength, 2);
}

void CEqn::SizeWideShape(CEq* n, CEq* c, int kind) {
  if (n == nullptr || n->m_Parent == nullptr || c == nullptr) return;
  const WideShapeRows& s = kWideShapeRows[kind];
  const std::int32_t parentSize = n->m_Parent->m_Size;
  const bool integralParent = n->m_Parent->m_Type == EQ_INTEGRAL && (parentSize == 3 || parentSize == 4);
  const int g = integralParent ? 0 : FontGroupOfSize(parentSize);

  // A bracket is ruled with the fence rule, thicker by the bold percentage
  // when bold and at least a pixel; ruled, it is at least its least height.
  std::int32_t H0 = 0;
  if (s.bracket) {
    const float P = NodePointSize(n->m_Parent);
    n->m_RuleThickness =
        BracketRuleThickness(*this, eq_get_view_value(SpacingEntry::kFenceRuleThickness, P), eq_get_font_face(n));
    H0 = std::max<std::int32_t>(TruncToInt(RoundToIntF(eq_get_view_value(SpacingEntry::kRuledBracketMinSize, P))),
                                n->m_RuleThickness);
  }
  n->m_Flags &= ~EQF_FULLNAME;
  if (kind <= 1) {
    LoadNodeFontMetrics(*this, n, static_cast<float>(Low16(RoundToIntF(eq_get_font_view_size(n)))));
  }
  n->m_Flags &= ~EQF_FULLNAME;
  const std::int16_t f = eq_get_font_face(n);
  const std::int16_t z = Low16(RoundToIntF(eq_get_font_view_size(n)));
  n->m_Frame = HRect{0, 0, AbsDiff(c->m_Frame.right, c->m_Frame.left), 0};

  const std::uint16_t baseRow = Row16(s.base);
  bool single = true;
  if (s.test != 0 && ok_horizental_stretch(n, baseRow, kLastVariant) == 0) {
    if (s.test == 3)
      single = ok_horizental_overlap3(n, Row16(s.pieces[0]), Row16(s.pieces[1]), Row16(s.pieces[2]),
                                      Row16(s.pieces[3])) == 0;
    else
      single = ok_horizental_overlap2(n, Row16(s.pieces[0]), Row16(s.pieces[1]), Row16(s.pieces[2])) == 0;
  }
  EQ_VARIABLE_INFO* v = n->GetVariableInfo();
  long measuredRow;
  int plus = 0;
  if (single) {
    v->m_SingleGlyph = 1;
    v->m_VariantIdx = static_cast<std::int16_t>(get_horizental_stretch_idx(n, baseRow, kLastVariant));
    measuredRow = baseRow;
    plus = v->m_VariantIdx;
  } else {
    v->m_SingleGlyph = 0;
    v->m_VariantIdx = 0;
    measuredRow = SymbolRowNamed(s.assembled);
  }
  const EQ_SYMBOL sym = eq_get_stretchy_row(measuredRow);
  HCharInfo& ci = n->m_CharInfo;
  ci.m_FontName = FontSlotName(*this, sym.m_FontSlot + g);
  ci.m_Face = f;
  if (z > 0) ci.m_PointSize = z;
  ci.m_CharCode = static_cast<std::uint16_t>(static_cast<std::uint8_t>(sym.m_Glyph + plus));
  ci.get_char_info();
  n->m_Frame.bottom = InkH(ci);
  if (s.bracket && eq_spacing(SpacingEntry::kRuledBracketsSwitch).m_Value == 1.0f) n->m_Frame.bottom = H0;
  n->m_Bounds = n->m_Frame;
  n->m_Baseline = s.over ? n->m_Frame.bottom : 0;
}

void CEqn::eq_size_variable_overbrace(CEq* n, CEq* c) { SizeWideShape(n, c, 0); }
void CEqn::eq_size_variable_underbrace(CEq* n, CEq* c) {
  if (n == nullptr || n->m_Parent == nullptr || n->m_Parent->m_Type != EQ_TEMPLATE) return;
  SizeWideShape(n, c, 1);
}
void CEqn::eq_size_variable_overbracket(CEq* n, CEq* c) { SizeWideShape(n, c, 2); }
void CEqn::eq_size_variable_underbracket(CEq* n, CEq* c) { SizeWideShape(n, c, 3); }
void CEqn::eq_size_variable_overparen(CEq* n, CEq* c) { SizeWideShape(n, c, 4); }
void CEqn::eq_size_variable_underparen(CEq* n, CEq* c) { SizeWideShape(n, c, 5); }
void CEqn::eq_size_variable_overtilde(CEq* n, CEq* c) { SizeWideShape(n, c, 6); }
void CEqn::eq_size_variable_overhat(CEq* n, CEq* c) { SizeWideShape(n, c, 7); }
