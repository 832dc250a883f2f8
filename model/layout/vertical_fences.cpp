// Sizing of vertical delimiters against the content they enclose: the
// shared height and baseline rules, the ruled lines and the angle bracket,
// the glyph-drawn bracket family, and the stretchy integral sign.
#include "model/CEqn.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/LayoutMath.h"
#include "model/layout/ModelAccess.h"
#include "model/layout/StretchyRows.h"

#include <algorithm>

using namespace vorne::layout;

namespace {

// Works out the height, width and baseline of the signs drawn beside a content: rules, angles,
// brackets and integral signs. For the delimiters, FenceRules first settles height and baseline in
// the node's frame, then the sizing method of the shape adds the width and copies the frame to the
// bounds. The integral sign has a height rule of its own, but shares the choice between one ready
// glyph and an assembly of pieces. The content must be sized beforehand, since its measures are
// read here, and some cases write its baseline back.
std::int32_t FH(const HRect& r) { return AbsDiff(r.bottom, r.top); }

}  // namespace

// Height and baseline of a delimiter from its content, its template's
// alignment and height steps. Returns false for an alignment beyond the rules.
bool CEqn::FenceRules(CEq* n, CEq* content, const FenceOptions& o) {
  CEq* t = n->m_Parent;
  const float P = NodePointSize(t);
  const float Vs = eq_get_view_size(P);
  const std::int32_t Hmin = TruncToInt(eq_get_view_size(2.0f));
  std::int32_t g = RoundToIntF(eq_get_view_value(o.gapEntry, P));
  const float s = eq_get_view_value(SpacingEntry::kFenceHeightStep, P);
  const std::int16_t steps = TempFlag(t);
  const std::int32_t adj = RoundToIntF(steps * s);
  const float p = eq_spacing(SpacingEntry::kDescentPercent).m_Value;
  // A and D split the font size at the baseline, and B is how far the baseline lies below the
  // middle of that span. With Vs 100 and p 20, A is 80, D is 20 and B is 30, so a centred fence
  // 140 high gets its baseline at 70 + 30 = 100.
  const double A = (100.0 - p) / 100.0 * Vs;
  const double D = p / 100.0 * Vs;
  const double B = A - (D + A) * 0.5;
  const std::int32_t hc = FH(content->m_Frame);
  const std::int32_t hb = FH(content->m_Bounds);

  // A negative gap makes the fence shorter than its content; this keeps it from shrinking under
  // Hmin. With hb 10, g -6 and Hmin 4, hb + 2g is -2, so g becomes -6 + 3 = -3 and the sum is
  // exactly 4.
  if (2 * static_cast<std::int64_t>(g) < 0 && Hmin > hb + 2 * g) g = g + RoundToInt((Hmin - hb - g - g) * 0.5);
  n->m_Frame.left = 0;
  n->m_Frame.top = 0;
  // Under any other parent the alignment counts as 0, which centres the fence on the content's
  // frame height.
  const bool ownAlign =
      t->m_Type == EQ_TEMPLATE && (t->m_SubType == EQTEMP_left_right || t->m_SubType == EQTEMP_left ||
                                   t->m_SubType == EQTEMP_right || (o.midUsesAlign && t->m_SubType == EQTEMP_mid));
  const std::int32_t align = ownAlign ? TemplAlign(t) : 0;
  double H;
  // clang-format off
  switch (align) {
    case 0: H = static_cast<double>(hc) + 2.0 * g + adj; break;
    // Measured from the origin down to the bottom of the bounds, so a bounds top other than 0 is
    // not subtracted.
    case 1: case 2: H = 2.0 * g + content->m_Bounds.bottom + adj; break;
    case 3: case 4: {
      double E = 0;
      // Growth beyond the font size goes in whole steps: with Vs 100, hb 137 and s 10, k is 4 and
      // E is 40. Content smaller than the font size gives a negative k, which the maximum turns
      // into 0. The test on s also guards the division.
      if (s > 0) {
        const std::int32_t k = RoundToInt((hb - Vs) / s);
        E = std::max(0, RoundToInt(static_cast<double>(k) * s));
      }
      H = Vs + g + E + g + adj;
      break;
    }
    // The content's height plays no part here: the fence is one font size tall, plus gaps and
    // steps.
    case 5: H = Vs + 2.0 * g + adj; break;
    // Left and top are already zeroed at this point, but bottom and baseline still hold their
    // earlier values.
    default: return false;
  }
  // clang-format on
  if (H < Hmin) H = Hmin;
  // The top is 0, so the bottom is also the height. The baselines below start from this truncated
  // value to agree with the stored frame.
  n->m_Frame.bottom = TruncToInt(H);
  const std::int32_t Hs = n->m_Frame.bottom;

  const double stepShare = s * steps;
  // clang-format off
  switch (align) {
    case 0: n->m_Baseline = RoundToInt(Hs * 0.5 + B); break;
    // The content's own baseline, moved down by the upper gap and by half of what the height steps
    // add.
    case 1: n->m_Baseline = RoundToInt(g + content->m_Baseline + RoundToIntF(static_cast<float>(stepShare * 0.5))); break;
    case 2:
      n->m_Baseline = RoundToInt(AbsDiff(Hs, n->m_Frame.top) * 0.5 + B);
      // The content's earlier baseline is replaced by the same centring rule, so that content and
      // fence line up on their middles.
      content->m_Baseline = RoundToInt(hc * 0.5 + B);
      break;
    case 3:
      // Adds half the height difference to the content's baseline. With hc 40 and Hs 51 the exact
      // form adds 5.5 before rounding, while the integer division adds 5.
      if (o.exactHalfAt3)
        n->m_Baseline = RoundToInt(content->m_Baseline - (hc - AbsDiff(Hs, n->m_Frame.top)) * 0.5);
      else
        n->m_Baseline = content->m_Baseline - (hc - AbsDiff(Hs, n->m_Frame.top)) / 2;
      break;
    case 4: {
      // The middle of the minus glyph's box serves as the axis on which the fence is centred. The
      // option decides whether that glyph is measured at the content's font size or the
      // template's.
      CEq* sizeFrom = o.minusAtContentSize ? content : t;
      const float z = eq_get_font_view_size(sizeFrom);
      const HCharInfo minus = MeasureGlyph(FontSlotName(*this, kAxisFontSlot + FontGroupOfSize(t->m_Size)), 0, z, kMinus);
      n->m_Baseline = RoundToInt((n->m_Frame.bottom + n->m_Frame.top) * 0.5 +
                                 (minus.m_GlyphBox.top + minus.m_GlyphBox.bottom) * 0.5);
      content->m_Baseline = RoundToInt(hc * 0.5 + B);
      break;
    }
    default:
      // Only alignment 5 gets here, as unknown values have returned above. Parentheses are
      // centred; other shapes count down from the top, so A 80, g 2, stepShare 10 and p 20 give 80
      // + 2 + 8 = 90.
      if (o.parenAt5)
        n->m_Baseline = RoundToInt(Hs * 0.5 + B);
      else if (o.roundStepAt5)
        n->m_Baseline = RoundToInt(A + g + RoundToInt(stepShare * (100.0 - p) / 100.0));
      else
        n->m_Baseline = RoundToInt(A + g + stepShare * (100.0 - p) / 100.0);
      break;
  }
  // clang-format on
  return true;
}

// Settles height and baseline only. The right edge stays as found, so a caller has to set the
// width and then copy the frame to the bounds again. A parent that is not a template raises the
// framework assertion.
void CEqn::eq_size_vertical_fence(CEq* n, CEq* content) {
  if (n == nullptr || n->m_Parent == nullptr || content == nullptr) return;
  if (n->m_Parent->m_Type != EQ_TEMPLATE) vorne::ThrowFramework(vorne::kErrAssertion);
  FenceOptions o;
  o.gapEntry = SpacingEntry::kFenceEndGap;
  o.midUsesAlign = true;
  FenceRules(n, content, o);
  n->m_Bounds = n->m_Frame;
}

// Rule thickness: the entry at the point size, thickened for bold faces, at least 1.
std::int32_t CEqn::RuleThickness(CEq* n, SpacingEntry entry, float P) {
  const float t0 = eq_get_view_value(entry, P);
  const std::int16_t face = eq_get_font_face(n);
  double t;
  // The bold entry is a percentage added on top: 2.0 with an entry of 50 becomes 3.
  if ((face & 0x01) != 0)
    t = RoundToInt(t0 * (eq_spacing(SpacingEntry::kBoldThickening).m_Value / 100.0 + 1.0));
  else
    t = RoundToIntF(t0);
  return t > 1 ? TruncToInt(t) : 1;
}

void CEqn::SizeRules(CEq* n, CEq* content, SpacingEntry entry, int lines) {
  if (n == nullptr || n->m_Parent == nullptr || content == nullptr) return;
  eq_size_vertical_fence(n, content);
  const float P = NodePointSize(n->m_Parent);
  // Cleared before RuleThickness reads the face, so that it is the face of the family and not of
  // an expanded full name.
  n->m_Flags &= ~EQF_FULLNAME;
  const std::int32_t t = RuleThickness(n, entry, P);
  n->m_RuleThickness = t;
  const double V1 = eq_get_view_size(1.0f);
  // One point at view scale separates neighbouring lines. With t 2 and V1 1.5, two lines take 5.5
  // and three take 9, stored as 5 and 9.
  double w = t;
  if (lines == 2) w = V1 + t + t;
  if (lines == 3) w = V1 + t + t + V1 + t;
  n->m_Frame.right = TruncToInt(w);
  n->m_Bounds = n->m_Frame;
}

void CEqn::eq_size_vertical_line(CEq* n, CEq* content, SpacingEntry entry) { SizeRules(n, content, entry, 1); }
void CEqn::eq_size_vertical_double_line(CEq* n, CEq* content, SpacingEntry entry) { SizeRules(n, content, entry, 2); }
void CEqn::eq_size_vertical_triple_line(CEq* n, CEq* content, SpacingEntry entry) { SizeRules(n, content, entry, 3); }

void CEqn::eq_size_vertical_angle(CEq* n, CEq* content, SpacingEntry entry) {
  if (n == nullptr || n->m_Parent == nullptr || content == nullptr) return;
  CEq* t = n->m_Parent;
  const float P = NodePointSize(t);
  n->m_Flags &= ~EQF_FULLNAME;
  const std::int32_t th = RuleThickness(n, entry, P);
  n->m_RuleThickness = th;
  const std::int32_t r = RoundToInt(eq_get_view_size(P) * 0.25);  // A + D is the whole font size
  eq_size_vertical_fence(n, content);
  // At alignment 5 the height does not follow the content, so the width stays a quarter of the
  // font size. Otherwise it can grow with the content: r 12, a bounds height of 140 and th 2 give
  // 20 - 1 + 1 = 20.
  double w;
  if (t->m_Type == EQ_TEMPLATE && TemplAlign(t) == 5)
    w = r;
  else
    w = std::max(r, FH(content->m_Bounds) / 7) - 1 + th * 0.5;
  n->m_Frame.right = TruncToInt(w);
  n->m_Bounds = n->m_Frame;
}

// Takes the view rate out of a delimiter's height: 30 at rate 150 gives 20. The delimiter must
// have been sized already, as its bounds are read. Another kind of node, a missing slot or a zero
// rate gives 0.
float CEqn::eq_get_fence_height(CEq* t) {
  if (t == nullptr || t->m_Type != EQ_TEMPLATE) return 0.0f;
  CEq* d = nullptr;
  if (t->m_SubType == EQTEMP_mid)
    d = Slot(t, 2);
  else if (t->m_SubType == EQTEMP_left_right || t->m_SubType == EQTEMP_left || t->m_SubType == EQTEMP_right)
    d = Slot(t, 1);
  if (d == nullptr || m_ViewRate == 0) return 0.0f;
  return static_cast<float>(FH(d->m_Bounds) * 100.0 / m_ViewRate);
}

// ---- The glyph-drawn bracket family ----

namespace {

// Ruled kinds take their width from the rule thickness only while the ruled brackets switch is on,
// and from the ink otherwise. The brace kinds matter only for a brace built from pieces.
enum class WidthRule { kInk, kRuled, kRuledDouble, kLeftBrace, kRightBrace };

struct BracketSpec {
  // Row of the ready glyphs; the index of the chosen variant is added to this row's glyph code.
  const char* variant;
  const char* pieces[4];  // top, extension, bottom (braces: top, middle, bottom, extension)
  // The piece measured for an assembled shape. For braces it has to be the top piece, because
  // SizeBracket compares its bearing with that of the middle piece.
  const char* measured;
  WidthRule width;
  // Affects baselines only: any non-zero value centres the shape at alignment 5, and 1 alone takes
  // the exact half at alignment 3.
  int paren;  // 0 none, 1 left parenthesis, 2 right parenthesis
};

// The result points into a static table, so it stays valid and is not to be freed; it is null for
// a code without an entry. Floors and ceilings repeat the extension piece at their open end.
const BracketSpec* SpecOf(std::int32_t variable) {
  // clang-format off
  static const BracketSpec kSpecs[] = {
      {"\\lparen", {"\\parenlefttp", "\\parenleftex", "\\parenleftbt"}, "\\parenlefttp", WidthRule::kInk, 1},
      {"\\rparen", {"\\parenrighttp", "\\parenrightex", "\\parenrightbt"}, "\\parenrighttp", WidthRule::kInk, 2},
      {"\\lbracket", {"\\bracketlefttp", "\\bracketleftex", "\\bracketleftbt"}, "\\bracketlefttp", WidthRule::kRuled, 0},
      {"\\rbracket", {"\\bracketrighttp", "\\bracketrightex", "\\bracketrightbt"}, "\\bracketrighttp", WidthRule::kRuled, 0},
      {"\\lbrace", {"\\bracelefttp", "\\braceleftmid", "\\braceleftbt", "\\braceleftex"}, "\\bracelefttp", WidthRule::kLeftBrace, 0},
      {"\\rbrace", {"\\bracerighttp", "\\bracerightmid", "\\bracerightbt", "\\bracerightex"}, "\\bracerighttp", WidthRule::kRightBrace, 0},
      {"\\lfloor", {"\\bracketleftex", "\\bracketleftex", "\\bracketleftbt"}, "\\bracketleftbt", WidthRule::kRuled, 0},
      {"\\rfloor", {"\\bracketrightex", "\\bracketrightex", "\\bracketrightbt"}, "\\bracketrightbt", WidthRule::kRuled, 0},
      {"\\lceil", {"\\bracketlefttp", "\\bracketleftex", "\\bracketleftex"}, "\\bracketlefttp", WidthRule::kRuled, 0},
      {"\\rceil", {"\\bracketrighttp", "\\bracketrightex", "\\bracketrightex"}, "\\bracketrighttp", WidthRule::kRuled, 0},
      {"\\lbbracket", {"\\bbracketlefttp", "\\bbracketleftex", "\\bbracketleftbt"}, "\\bbracketlefttp", WidthRule::kRuledDouble, 0},
      {"\\rbbracket", {"\\bbracketrighttp", "\\bbracketrightex", "\\bbracketrightbt"}, "\\bbracketrighttp", WidthRule::kRuledDouble, 0},
      {"\\lopenbracket", {"\\openbracketlefttp", "\\openbracketleftex", "\\openbracketleftbt"}, "\\openbracketlefttp", WidthRule::kRuled, 0},
      {"\\ropenbracket", {"\\openbracketrighttp", "\\openbracketrightex", "\\openbracketrightbt"}, "\\openbracketrighttp", WidthRule::kRuled, 0},
  };
  // clang-format on
  switch (variable) {
    // Entries are picked by position, so inserting or moving a table row means adjusting these
    // indexes too.
    case 3: return &kSpecs[0];
    case 4: return &kSpecs[1];
    case 5: return &kSpecs[2];
    case 6: return &kSpecs[3];
    case 7: return &kSpecs[4];
    case 8: return &kSpecs[5];
    case 11: return &kSpecs[6];
    case 12: return &kSpecs[7];
    case 13: return &kSpecs[8];
    case 14: return &kSpecs[9];
    case 33: return &kSpecs[10];
    case 34: return &kSpecs[11];
    case 39: return &kSpecs[12];
    case 40: return &kSpecs[13];
    default: return nullptr;
  }
}

}  // namespace

// Measures a row's glyph (plus an index) into the node, in the row's font of the parent's size group.
void CEqn::MeasureRowInto(CEq* n, long row, int plus, std::int16_t face, std::int16_t z) {
  const EQ_SYMBOL sym = eq_get_stretchy_row(row);
  HCharInfo& ci = n->m_CharInfo;
  ci.m_FontName = FontSlotName(*this, sym.m_FontSlot + FontGroupOfSize(n->m_Parent->m_Size));
  ci.m_Face = face;
  // A size of zero or less keeps the point size the node already has.
  if (z > 0) ci.m_PointSize = z;
  ci.m_CharCode = static_cast<std::uint16_t>((sym.m_Glyph + plus) & 0xFFFF);
  ci.get_char_info();
}

void CEqn::SizeBracket(CEq* n, CEq* content, std::int32_t variable) {
  const BracketSpec* spec = SpecOf(variable);
  if (spec == nullptr || n == nullptr || n->m_Parent == nullptr || content == nullptr) return;
  const float P = NodePointSize(n->m_Parent);
  const bool ruledOption = spec->width == WidthRule::kRuled || spec->width == WidthRule::kRuledDouble;
  if (ruledOption) n->m_RuleThickness = RuleThickness(n, SpacingEntry::kFenceRuleThickness, P);
  const bool ruled = eq_spacing(SpacingEntry::kRuledBracketsSwitch).m_Value == 1.0f;
  // Read only for the ruled kinds, whose thickness has just been refreshed. A thickness of 2 with
  // a minimum of 5 gives 5.
  const std::int32_t wr =
      std::max<std::int32_t>(n->m_RuleThickness, RoundToIntF(eq_get_view_value(SpacingEntry::kRuledBracketMinSize, P)));
  const std::int16_t z = Low16(RoundToIntF(eq_get_font_view_size(n)));
  n->m_Flags &= ~EQF_FULLNAME;
  const std::int16_t face = eq_get_font_face(n);

  FenceOptions o;
  o.gapEntry = SpacingEntry::kBracketEndGap;
  o.midUsesAlign = false;
  o.minusAtContentSize = true;
  o.roundStepAt5 = true;
  o.parenAt5 = spec->paren != 0;
  o.exactHalfAt3 = spec->paren == 1;
  // Must come before the stretch tests below, which are handed the node but no height.
  FenceRules(n, content, o);

  const std::uint16_t variantRow = Row16(spec->variant);
  const bool brace = spec->width == WidthRule::kLeftBrace || spec->width == WidthRule::kRightBrace;
  // A ready glyph is preferred, then an assembly of pieces. If the pieces do not fit either, the
  // overlap test returns 0 and the shape falls back to a single glyph.
  bool single = ok_vertical_stretch(n, variantRow, kLastVariant) != 0;
  if (!single) {
    if (brace)
      single = ok_vertical_overlap3(n, Row16(spec->pieces[0]), Row16(spec->pieces[1]), Row16(spec->pieces[2]),
                                    Row16(spec->pieces[3])) == 0;
    else
      single = ok_vertical_overlap2(n, Row16(spec->pieces[0]), Row16(spec->pieces[1]), Row16(spec->pieces[2])) == 0;
  }
  EQ_VARIABLE_INFO* v = n->GetVariableInfo();
  if (single) {
    v->m_SingleGlyph = 1;
    v->m_VariantIdx = static_cast<std::int16_t>(get_vertical_stretch_idx(n, variantRow, kLastVariant));
    MeasureRowInto(n, variantRow, v->m_VariantIdx, face, z);
  } else {
    v->m_SingleGlyph = 0;
    v->m_VariantIdx = 0;
    MeasureRowInto(n, Row16(spec->measured), 0, face, z);
  }

  std::int32_t W = InkW(n->m_CharInfo);
  // The ruled width replaces the ink even when a single glyph was chosen. With wr 5 and a
  // thickness of 2, a double bracket takes 7.
  if (ruledOption && ruled) {
    W = spec->width == WidthRule::kRuledDouble ? wr + n->m_RuleThickness : wr;
  } else if (brace && !single) {
    // The middle piece of a brace sticks out past its ends, so the width spans both pieces. For a
    // left brace with bearings 6 (top) and 1 (middle) and a top ink width of 9, W is 5 + 9 = 14.
    const long midRow = SymbolRowNamed(spec->pieces[1]);
    const EQ_SYMBOL mid = eq_get_stretchy_row(midRow);
    const HCharInfo m = MeasureGlyph(FontSlotName(*this, mid.m_FontSlot + FontGroupOfSize(n->m_Parent->m_Size)), face,
                                     z, static_cast<std::uint16_t>(mid.m_Glyph & 0xFFFF));
    const HCharInfo& top = n->m_CharInfo;
    if (spec->width == WidthRule::kLeftBrace)
      W = (top.m_LeftBearing - m.m_LeftBearing) + InkW(top);
    else
      W = (m.m_LeftBearing - top.m_LeftBearing) + InkW(m);
  }
  n->m_Frame.right = W;
  n->m_Bounds = n->m_Frame;
}

// The numbers passed here and below are the codes SpecOf switches on; one without a case there
// would leave the node unsized.
void CEqn::eq_size_variable_lparen(CEq* n, CEq* c) { SizeBracket(n, c, 3); }
void CEqn::eq_size_variable_rparen(CEq* n, CEq* c) { SizeBracket(n, c, 4); }
void CEqn::eq_size_variable_lbracket(CEq* n, CEq* c) { SizeBracket(n, c, 5); }
void CEqn::eq_size_variable_rbracket(CEq* n, CEq* c) { SizeBracket(n, c, 6); }
void CEqn::eq_size_variable_lbrace(CEq* n, CEq* c) { SizeBracket(n, c, 7); }
void CEqn::eq_size_variable_rbrace(CEq* n, CEq* c) { SizeBracket(n, c, 8); }
void CEqn::eq_size_variable_lfloor(CEq* n, CEq* c) { SizeBracket(n, c, 11); }
void CEqn::eq_size_variable_rfloor(CEq* n, CEq* c) { SizeBracket(n, c, 12); }
void CEqn::eq_size_variable_lceil(CEq* n, CEq* c) { SizeBracket(n, c, 13); }
void CEqn::eq_size_variable_rceil(CEq* n, CEq* c) { SizeBracket(n, c, 14); }
void CEqn::eq_size_variable_lbbracket(CEq* n, CEq* c) { SizeBracket(n, c, 33); }
void CEqn::eq_size_variable_rbbracket(CEq* n, CEq* c) { SizeBracket(n, c, 34); }
void CEqn::eq_size_variable_lopenbracket(CEq* n, CEq* c) { SizeBracket(n, c, 39); }
void CEqn::eq_size_variable_ropenbracket(CEq* n, CEq* c) { SizeBracket(n, c, 40); }

// ---- The stretchy integral sign ----

void CEqn::eq_size_variable_integral(CEq* sign, CEq* integrand) {
  if (sign == nullptr || sign->m_Parent == nullptr || integrand == nullptr) return;
  // The design is this equation's (eq_get_stretchy_row): the shared "\xint"
  // row is not rewritten, so other equations keep their own design.
  const float P = NodePointSize(sign->m_Parent);
  const float Vs = eq_get_view_size(P);
  const std::int16_t z = Low16(RoundToIntF(eq_get_font_view_size(sign)));
  sign->m_Flags &= ~EQF_FULLNAME;
  const std::int16_t face = eq_get_font_face(sign);
  sign->m_Frame.left = 0;
  sign->m_Frame.top = 0;

  const std::int32_t c = integrand->eq_get_center();
  const std::int32_t hb = FH(integrand->m_Bounds);
  const std::int32_t b = integrand->m_Bounds.bottom;
  // The sign reaches equally far both ways from the centre, by the longer side of the integrand
  // and at least a font size, less the centre's offset. With Vs 20, c 40 and both hb and b 100,
  // half is 60, off is 10 and the bottom is 99.
  const double half = std::max({static_cast<double>(Vs), static_cast<double>(c), static_cast<double>(b) - c});
  const std::int32_t off = AbsDiff(c, hb / 2);
  sign->m_Frame.bottom = TruncToInt(2.0 * (half - off) - 1);

  const std::uint16_t xint = Row16("\\xint");
  // Same order of choice as in SizeBracket, ending in a single glyph when the pieces do not fit.
  bool single = ok_vertical_stretch(sign, xint, kLastVariant) != 0;
  if (!single)
    single = ok_vertical_overlap2(sign, Row16("\\integraltp"), Row16("\\integralex"), Row16("\\integralbt")) == 0;
  EQ_VARIABLE_INFO* v = sign->GetVariableInfo();
  double w;
  if (single) {
    v->m_SingleGlyph = 1;
    v->m_VariantIdx = static_cast<std::int16_t>(get_vertical_stretch_idx(sign, xint, kLastVariant));
    MeasureRowInto(sign, xint, v->m_VariantIdx, face, z);
    w = InkW(sign->m_CharInfo);
  } else {
    v->m_SingleGlyph = 0;
    v->m_VariantIdx = 0;
    MeasureRowInto(sign, Row16("\\integraltp"), 0, face, z);
    const long bottomRow = SymbolRowNamed("\\integralbt");
    const EQ_SYMBOL bt = eq_get_stretchy_row(bottomRow);
    const HCharInfo bottom = MeasureGlyph(FontSlotName(*this, bt.m_FontSlot + FontGroupOfSize(sign->m_Parent->m_Size)),
                                          face, z, static_cast<std::uint16_t>(bt.m_Glyph & 0xFFFF));
    const HCharInfo& top = sign->m_CharInfo;
    // Spans from the left edge of the bottom piece to the right edge of the top one: 8 + 12 - 2 =
    // 18.
    w = static_cast<double>(top.m_LeftBearing) + top.m_GlyphBox.right - bottom.m_LeftBearing;
  }
  // The node's code counts the signs set side by side, and each one after the first adds a glyph
  // width. With w 18, three signs and a width of 10, the right edge is 18 - 1 + 20 = 37.
  const std::int64_t count = sign->m_Code;
  sign->m_Frame.right = TruncToInt(w - 1 + static_cast<double>(count - 1) * sign->m_CharInfo.m_Width);
  sign->m_Bounds = sign->m_Frame;

  // Measured at the integrand's size, so that the sign is centred on the axis of what it stands
  // beside.
  const HCharInfo minus = MeasureGlyph(FontSlotName(*this, kAxisFontSlot + FontGroupOfSize(sign->m_Parent->m_Size)), 0,
                                       eq_get_font_view_size(integrand), kMinus);
  const double m = (minus.m_GlyphBox.top + minus.m_GlyphBox.bottom) * 0.5;
  sign->m_Baseline = RoundToInt((sign->m_Frame.bottom + sign->m_Frame.top) * 0.5 + m);
  // A multibox is centred on the same axis as the sign; an integrand of another type keeps its own
  // baseline.
  if (integrand->m_Type == EQ_MULTIBOX)
    integrand->m_Baseline = RoundToInt((integrand->m_Frame.bottom + integrand->m_Frame.top) * 0.5 + m);
}
