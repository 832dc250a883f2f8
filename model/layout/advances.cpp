// Neighbour advances: the distance from a child's frame left to the next
// child's, shaped by relation spacing, side bearings, accents, script gaps
// and the content inside templates.
#include "model/CEqn.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/LayoutMath.h"
#include "model/layout/LayoutTables.h"
#include "model/layout/ModelAccess.h"
#include "model/layout/SpacingRules.h"
#include "model/UnicodeCharacter.h"

#include <algorithm>

using namespace vorne::layout;

namespace {

// Two neighbouring box templates are set with no gap when both their frame styles are at most
// this; one style above it sends the pair through the usual spacing rules.
constexpr std::int32_t kMaxFrameStyleForTouching = 6;

// A pair of neighbours with the metrics of the row that the left one stands in. The constructor
// reads the row through L and leaves R alone, since R is null at the end of a row. L needs a
// parent, which __eq_fix_auto_space checks before it builds a pair.
struct Pair {
  CEqn& e;
  CEq* L;
  CEq* R;
  RowMetrics row;
  Pair(CEqn& eqn, CEq* l, CEq* r) : e(eqn), L(l), R(r), row(RowOf(eqn, l)) {}
  // A spacing entry at the row's point size, in whole view pixels. The sums below add rounded
  // values, so rounding once at the end instead would shift some advances by a pixel.
  std::int32_t En(SpacingEntry entry) const { return RoundToIntF(e.eq_get_view_value(entry, row.point)); }
  std::int16_t AccentAllowance() const { return Low16(En(SpacingEntry::kAccentAllowance)); }
  // A switch counts as on at exactly 1; any other value, 2 included, is off.
  bool Switch(SpacingEntry entry) const { return e.eq_spacing(entry).m_Value == 1.0f; }
};

std::int32_t FrameW(const CEq* n) { return AbsDiff(n->m_Frame.right, n->m_Frame.left); }
std::int32_t BoundsWidth(const CEq* n) { return AbsDiff(n->m_Bounds.right, n->m_Bounds.left); }
std::int32_t Adv(const CEq* n) { return n->m_CharInfo.m_Width; }
std::int32_t Lsb(const CEq* n) { return n->m_CharInfo.m_LeftBearing; }

bool HasAccents(CEq* n) { return HasAccentInfo(n) && n->GetAccentInfo()->m_AllAccents != nullptr; }
bool HasLeftAccent(CEq* n) { return HasAccentInfo(n) && n->GetAccentInfo()->m_LeftAccent != nullptr; }
bool HasRightAccent(CEq* n) { return HasAccentInfo(n) && n->GetAccentInfo()->m_RightAccent != nullptr; }

// A Unicode character is spaced as a two-byte one: an ordinary character
// unless it has a class of its own.
std::int32_t SpacingKindOf(const CEq* n) {
  // Other subtypes pass through unchanged, so a caller that uses the result as a table index has
  // to check its range first.
  return n->m_SubType == EQCHAR_UNICODE ? std::int32_t{EQCHAR_DOUBLE} : n->m_SubType;
}
bool IsChar(const CEq* n, std::int32_t cls) { return n != nullptr && n->m_Type == EQ_CHAR && SpacingKindOf(n) == cls; }
bool IsTempl(const CEq* n) { return n != nullptr && n->m_Type == EQ_TEMPLATE; }
bool InRange(std::int32_t v, std::int32_t a, std::int32_t b) { return v >= a && v <= b; }
bool IsScriptTempl(const CEq* n) {
  // A range test on the subtype: it relies on the script templates' codes standing together, and a
  // new code put between these two would count as a script.
  return IsTempl(n) && InRange(n->m_SubType, EQTEMP_subscript_superscript, EQTEMP_lsuperscript);
}

// Bearing gap: the blank already inside the two frames, then the space D.
std::int32_t BearingGap(const Pair& p, std::int32_t D) {
  // The blank is what the left frame leaves after its ink plus what the right frame has before its
  // ink. A positive D is a minimum that this blank counts towards, a negative one pulls the pair
  // together by its full amount. With blanks of 1 and 2, D = 5 gives 5, D = 2 gives 3 and D = -2
  // gives 1.
  std::int32_t r = SatAdd(p.R->m_Bounds.left, FrameW(p.L) - p.L->m_Bounds.right);
  return D < 0 ? SatAdd(r, D) : std::max(r, D);
}

// Looks at the immediate predecessor alone. When that is a strut, its bounds width replaces the
// whole advance of L, before any class or accent is considered. `out` is written only when the
// result is true.
bool StrutBefore(const CEq* L, std::int32_t& out) {
  const CEq* s = L->m_Prev;
  if (s == nullptr || s->m_Type != EQ_MATHSTRUCT_H) return false;
  out = BoundsWidth(s);
  return true;
}

// Advance after a single-byte character. Without accents it runs from ink to ink: the glyph
// advance without the left bearing already behind the frame's edge, plus the bearing before the
// next ink. With r = 3, Adv(L) = 10, Lsb(L) = 1 and Lsb(R) = 2 that is 3 + 10 - 1 + 2 = 14.
std::int32_t EndingE1(const Pair& p, std::int32_t r, std::int32_t D) {
  CEq* L = p.L;
  CEq* R = p.R;
  if (!HasAccents(L)) {
    if (HasLeftAccent(R)) return FrameW(L) + p.AccentAllowance();
    return r + Adv(L) - Lsb(L) + Lsb(R);
  }
  const std::int32_t E = HasRightAccent(L) ? p.AccentAllowance() : 0;
  // A left accent on R replaces r and D by one allowance after L's frame. E is not added, so a
  // right accent facing a left accent gets a single allowance, not two.
  if (HasLeftAccent(R)) return FrameW(L) + p.AccentAllowance();
  // Equal widths mean the accents did not widen the frame, so the glyph metrics still describe it.
  // Otherwise the frame reaches past the ink, and the advance counts from the frame's width with
  // plain D instead of the bearing gap.
  if (FrameW(L) == BoundsWidth(L) && R->m_Bounds.left == 0) return E + r + Adv(L) - Lsb(L) + Lsb(R);
  return E + D + Lsb(R) + FrameW(L);
}

// Advance after a two-byte character or a symbol. Unlike EndingE1 it does not look at R's accents
// while L has none or L's frame is as wide as its ink; past a widened frame, an accent of either
// side on R drops both D and R's bearing.
std::int32_t EndingE2(const Pair& p, std::int32_t r, std::int32_t D) {
  CEq* L = p.L;
  CEq* R = p.R;
  if (HasAccents(L)) {
    const std::int32_t E = HasRightAccent(L) ? p.AccentAllowance() : 0;
    if (FrameW(L) == BoundsWidth(L) && R->m_Bounds.left == 0) {
      r += E;
    } else {
      if (HasAccents(R)) return E + FrameW(L);
      return E + D + FrameW(L) + Lsb(R);
    }
  }
  return r + Adv(L) - Lsb(L) + Lsb(R);
}

// Advance from a character to a template after the gap g. A template has no glyph bearing, so
// nothing is added for R.
std::int32_t EndingE3(const Pair& p, std::int32_t g) {
  CEq* L = p.L;
  if (!HasAccents(L)) return g + Adv(L) - Lsb(L);
  const std::int32_t E = HasRightAccent(L) ? p.AccentAllowance() : 0;
  // A subscript sits below a right accent, so no allowance is made for that accent here;
  // SubscriptAccentKern makes up for it after the subscript. A left accent moves the ink right
  // within the frame, and the glyph advance counts from the ink, so the accent's right edge and
  // its spacing come on top: g = 2, spacing 1, edge 4, Adv 10 and Lsb 1 give 16.
  if (p.R->m_SubType == EQTEMP_subscript) {
    CEq* left = L->GetAccentInfo()->m_LeftAccent;
    if (left != nullptr)
      return g + Low16(p.En(SpacingEntry::kLeftAccentSpacing)) + left->m_Frame.right + Adv(L) - Lsb(L);
    return g + Adv(L) - Lsb(L);
  }
  g += E;
  if (FrameW(L) != BoundsWidth(L)) return g + FrameW(L);
  return g + Adv(L) - Lsb(L);
}

// Tells whether a template is spaced by the content of its first box rather than by its own class.
// The operator box range counts for a template on the left side alone, and the arrow and over
// kinds depend on a spacing switch.
bool BoxRuleTemplate(const Pair& p, const CEq* t, bool asLeft) {
  const std::int32_t k = t->m_SubType;
  if (InRange(k, EQTEMP_under_over_script, EQTEMP_over_script) || InRange(k, EQTEMP_left_accent, EQTEMP_right_accent))
    return true;
  if (asLeft && InRange(k, EQTEMP_int_box, EQTEMP_op_under_over_box)) return true;
  if ((InRange(k, EQTEMP_underarrow, EQTEMP_over) || k == EQTEMP_centerarrow) &&
      p.Switch(SpacingEntry::kDecorationFirstBoxSwitch))
    return true;
  return false;
}

// The first box of a template, when it may stand for the template's content.
CEq* UsableFirstBox(CEqn& e, CEq* t) {
  // A box inside a multibox or row box is one of several and cannot speak for the template. The
  // box returned may still be empty, so callers check m_Child themselves.
  CEq* box = e.eq_get_first_box(t->m_Child);
  if (box == nullptr || box->m_Parent == nullptr) return nullptr;
  if (box->m_Parent->m_Type == EQ_MULTIBOX || box->m_Parent->m_Type == EQ_ROWBOX) return nullptr;
  return box;
}

// Frames are relative to their parents, so adding the left edges from n up to, but without, `top`
// gives n's position inside `top`. A `top` that is no ancestor of n would make the sum run up to
// the root.
std::int32_t OffsetUpTo(const CEq* n, const CEq* top) {
  std::int32_t off = 0;
  for (const CEq* c = n; c != nullptr && c != top; c = c->m_Parent) off = SatAdd(off, c->m_Frame.left);
  return off;
}

// The walk gives up at `stop`; the callers pass the template that holds the box, so it cannot run
// on into that template itself. Null also means that no child takes up width.
CEq* FirstWithWidthIn(CEqn& e, CEq* box, const CEq* stop) {
  for (CEq* c = e.eq_get_begin_node(box->m_Child); c != nullptr; c = c->m_Next) {
    if (c == stop) return nullptr;
    if (!HasNoWidth(c->m_Type)) return c;
  }
  return nullptr;
}

CEq* LastWithWidthIn(CEqn& e, CEq* box) {
  for (CEq* c = e.eq_get_end_node(box->m_Child); c != nullptr; c = c->m_Prev)
    if (!HasNoWidth(c->m_Type)) return c;
  return nullptr;
}

// First-box rule: a character before a template that starts with its own content.
bool FirstBoxRule(Pair& p, std::int32_t& out) {
  // `out` is set only when the rule applies; on false the caller goes on to the class rules.
  if (!BoxRuleTemplate(p, p.R, false)) return false;
  CEq* box = UsableFirstBox(p.e, p.R);
  if (box == nullptr || box->m_Child == nullptr) return false;
  CEq* n = FirstWithWidthIn(p.e, box, p.R);
  if (n == nullptr) return false;
  // The content node is treated as if it stood right after L, though the two are not siblings. The
  // call may reach another box rule for a template nested in the box; each such step goes one
  // level deeper, so it ends.
  const std::int32_t adv = p.e.__eq_fix_auto_space(p.L, n);
  const std::int32_t off = OffsetUpTo(n, p.R);
  // Compared as unsigned numbers, so a negative advance counts as very large. With off = 2 and adv
  // = 9 the result is 9; with off = 12 the template's own inset is enough and L's frame width is
  // used.
  out = static_cast<std::uint32_t>(off) < static_cast<std::uint32_t>(adv) ? adv : FrameW(p.L);
  return true;
}

// Last-box rule for a template followed by a character.
bool LastBoxRuleChar(Pair& p, std::int32_t& out) {
  // The mirror of FirstBoxRule: the last node with width in L's first box is spaced against R, and
  // the result is carried back to L's left edge.
  if (!BoxRuleTemplate(p, p.L, true)) return false;
  CEq* box = UsableFirstBox(p.e, p.L);
  if (box == nullptr || box->m_Child == nullptr) return false;
  CEq* n = LastWithWidthIn(p.e, box);
  if (n == nullptr) return false;
  const std::int32_t adv = p.e.__eq_fix_auto_space(n, p.R);
  const std::int32_t off = OffsetUpTo(n, p.L);
  const std::int32_t W = FrameW(p.L);
  const std::int32_t extra = p.L->m_SubType == EQTEMP_right_accent ? Low16(p.AccentAllowance() + Lsb(p.R)) : 0;
  // W - off is the room from the node's left edge to the end of the template. With W = 20 and off
  // = 12 that is 8: an advance of 10 does not fit and gives 12 + 10 = 22, an advance of 6 fits and
  // gives 20.
  if (static_cast<std::uint32_t>(W - off) < static_cast<std::uint32_t>(adv))
    out = extra + off + adv;
  else
    out = extra + W;
  return true;
}

// A character's own correction to a script gap, read from the table by its code and face and
// scaled to its size. `group` picks the columns: 4 for a character before a script, 0 for one
// after it. A face without a column has no correction.
float Weight(CEqn& e, const CEq* c, bool super, int group) {
  const int col = ScriptWeightFaceColumn(e.eq_get_font_face(const_cast<CEq*>(c)));
  if (col < 0) return 0.0f;
  const float w =
      super ? SuperScriptWeight(c->m_Code & 0xFFFF, group + col) : SubScriptWeight(c->m_Code & 0xFFFF, group + col);
  const auto size = static_cast<short>(RoundToIntF(e.eq_get_font_view_size(const_cast<CEq*>(c))));
  return e.fix_get_script_weight(size, w);
}

// Gap between a character and a following script template.
std::int32_t ScriptGapBefore(const Pair& p, bool weighted) {
  // The weights reduce the gap for scripts on the right of their base alone; left scripts ignore
  // them. When both scripts are present the larger gap loses the smaller weight, so neither script
  // is pulled in by more than its own weight: gaps 2 and 3 with weights 1.5 and 0.5 leave 2.5
  // before truncation.
  const std::int32_t superscriptGap = p.En(SpacingEntry::kSuperscriptGap);
  const std::int32_t subscriptGap = p.En(SpacingEntry::kSubscriptGap);
  float sup = 0, sub = 0;
  if (weighted) {
    sup = Weight(p.e, p.L, true, 4);
    sub = Weight(p.e, p.L, false, 4);
  }
  switch (p.R->m_SubType) {
    case EQTEMP_subscript_superscript: return TruncToInt(std::max(superscriptGap, subscriptGap) - std::min(sup, sub));
    case EQTEMP_subscript: return TruncToInt(subscriptGap - sub);
    case EQTEMP_superscript: return TruncToInt(superscriptGap - sup);
    case EQTEMP_lsubscript_lsuperscript: return std::max(superscriptGap, subscriptGap);
    case EQTEMP_lsubscript: return subscriptGap;
    default: return superscriptGap;
  }
}

// Gap between a script template and the character after it.
std::int32_t ScriptGapAfter(const Pair& p, bool weighted) {
  // Mirrors ScriptGapBefore: here the weights come from the character on the right and count for
  // left scripts, whose base it is. The default case is the left superscript, as callers pass
  // script templates only.
  float sup = 0, sub = 0;
  if (weighted) {
    sup = Weight(p.e, p.R, true, 0);
    sub = Weight(p.e, p.R, false, 0);
  }
  switch (p.L->m_SubType) {
    case EQTEMP_subscript_superscript:
      return std::max(p.En(SpacingEntry::kAfterSuperscript), p.En(SpacingEntry::kAfterSubscript));
    case EQTEMP_subscript: return p.En(SpacingEntry::kAfterSubscript);
    case EQTEMP_superscript: return p.En(SpacingEntry::kAfterSuperscript);
    case EQTEMP_lsubscript_lsuperscript:
      return TruncToInt(std::max(p.En(SpacingEntry::kLeftSuperscriptGap), p.En(SpacingEntry::kLeftSubscriptGap)) -
                        std::min(sup, sub));
    case EQTEMP_lsubscript: return TruncToInt(p.En(SpacingEntry::kLeftSubscriptGap) - sub);
    default: return TruncToInt(p.En(SpacingEntry::kLeftSuperscriptGap) - sup);
  }
}

// The rules are tried in order: a strut before L, the template's first box, the script gap, then
// the width of the relation code. Each earlier rule replaces the later ones entirely.
std::int32_t CharTemplate(Pair& p, PairSide lk) {
  std::int32_t out;
  if (StrutBefore(p.L, out)) return out;
  if (FirstBoxRule(p, out)) return out;
  const PairRelation rel = RelationOfPair(p.e, p.L, p.R, lk, PairSide::EQ_TEMPLATE, true);
  if (IsScriptTempl(p.R)) {
    // The table weights apply to single-byte characters alone. Symbols need a text-like class to
    // get the script gap, two-byte characters get it whatever their class; the remaining pairs
    // fall through to D.
    if (lk == PairSide::kEnglish && IsTextLike(rel.leftClass)) return EndingE3(p, ScriptGapBefore(p, true));
    if (lk == PairSide::EQCHAR_SYMBOL && IsTextLike(rel.leftClass)) return EndingE3(p, ScriptGapBefore(p, false));
    if (lk == PairSide::EQCHAR_DOUBLE) return EndingE3(p, ScriptGapBefore(p, false));
  }
  return EndingE3(p, rel.D);
}

// Subscript template after a character with a right accent: keep clear of the accent.
std::int32_t SubscriptAccentKern(Pair& p) {
  if (p.L->m_SubType != EQTEMP_subscript) return 0;
  CEq* P = p.L->m_Prev;
  if (P == nullptr || P->m_Type != EQ_CHAR || !HasRightAccent(P)) return 0;
  // How far the accented character's frame reaches past the end of its subscript. With a frame of
  // 20, an advance to the subscript of 12 and a subscript 5 wide, the next node has to move 3
  // further to clear the accent. A subscript that already ends beyond the accent needs nothing.
  const std::int16_t k = Low16(FrameW(P) - p.e.eq_fix_english_template(P, p.L) - FrameW(p.L));
  return k > 0 ? k : 0;
}

std::int32_t TemplateCharEnding(Pair& p, std::int32_t r) {
  if (p.L->m_SubType == EQTEMP_right_accent) r += p.AccentAllowance();
  r += SubscriptAccentKern(p);
  return FrameW(p.L) + r + Lsb(p.R);
}

std::int32_t TemplateChar(Pair& p, PairSide rk) {
  std::int32_t out;
  if (LastBoxRuleChar(p, out)) return out;
  // A symbol after a script template skips the script gaps and is spaced by its relation code. So
  // is a single-byte character whose class is not text-like or whose style is 1.
  if (IsScriptTempl(p.L) && rk != PairSide::EQCHAR_SYMBOL) {
    if (rk == PairSide::EQCHAR_DOUBLE) return TemplateCharEnding(p, ScriptGapAfter(p, false));
    const PairRelation rel = RelationOfPair(p.e, p.L, p.R, PairSide::EQ_TEMPLATE, rk, true);
    if (IsTextLike(rel.rightClass) && p.R->m_Style != 1) return TemplateCharEnding(p, ScriptGapAfter(p, true));
  }
  const PairRelation rel = RelationOfPair(p.e, p.L, p.R, PairSide::EQ_TEMPLATE, rk, true);
  std::int32_t r = p.R->m_Bounds.left;
  // The same rule as BearingGap, but only the blank before R's ink counts, not any inside the
  // template: a blank of 2 gives 3 for D = 3 and 1 for D = -1.
  r = rel.D < 0 ? r + rel.D : std::max(r, rel.D);
  return TemplateCharEnding(p, r);
}

bool BoxStylesTouch(const CEq* L, const CEq* R) {
  if (L->m_SubType != EQTEMP_temp_box || R->m_SubType != EQTEMP_temp_box) return false;
  const CEq* lf = Slot(L, 1);
  const CEq* rf = Slot(R, 1);
  return lf != nullptr && rf != nullptr && FrameBoxStyle(lf) <= kMaxFrameStyleForTouching &&
         FrameBoxStyle(rf) <= kMaxFrameStyleForTouching;
}

}  // namespace

float CEqn::fix_get_script_weight(short size, float weight) {
  const float full = eq_get_size_full();
  // Without a full size there is nothing to scale by, and the weight drops out instead of dividing
  // by zero. A size of 12 at a full size of 24 halves the weight.
  if (full == 0.0f) return 0.0f;
  return static_cast<float>(size) / full * weight;
}

// Looks at the closing fence, which sits in a different slot depending on whether the template
// also has an opening one. The answer selects the after-fence script gaps in
// eq_fix_template_template.
int CEqn::isRightSideCurvedFence(CEq* n) {
  if (!IsTempl(n)) return 0;
  const CEq* fence = nullptr;
  if (n->m_SubType == EQTEMP_left_right)
    fence = Slot(n, 2);
  else if (n->m_SubType == EQTEMP_right)
    fence = Slot(n, 1);
  if (fence == nullptr) return 0;
  const std::int32_t v = fence->m_SubType;
  return (fence->m_Type == EQ_VARIABLE && (v == 4 || v == 8 || v == 10)) ? 1 : 0;
}

// Nodes without width get no advance and are skipped when looking for the neighbour, so they do
// not disturb the spacing of the nodes around them. At the row's end `next` is null, which
// __eq_fix_auto_space handles.
int CEqn::eq_fix_auto_space(CEq* node) {
  if (node == nullptr || HasNoWidth(node->m_Type)) return 0;
  CEq* next = node->m_Next;
  while (next != nullptr && HasNoWidth(next->m_Type)) next = next->m_Next;
  return __eq_fix_auto_space(node, next);
}

// Chooses the rule by the types of the two nodes. L and R need not be siblings: the box rules call
// this again with a node from inside a template, and the row metrics then come from that inner
// node's parent.
int CEqn::__eq_fix_auto_space(CEq* L, CEq* R) {
  if (L == nullptr || L->m_Parent == nullptr) return 0;
  Pair p(*this, L, R);
  if (R == nullptr) {
    // At a row's end the switch lets a character keep the blank after its ink: it takes the glyph
    // advance less the left bearing where that exceeds the frame.
    if (L->m_Type == EQ_CHAR && p.Switch(SpacingEntry::kRowEndsUseGlyphAdvance))
      return std::max(FrameW(L), Adv(L) - Lsb(L));
    return FrameW(L);
  }
  const auto spaceAfter = [&]() -> std::int32_t {
    // The low byte is read as signed, so codes from 128 up turn negative and match neither case
    // below. Codes 30 to 39 add their relation width after a template only; after a character they
    // add nothing.
    const std::int8_t c = static_cast<std::int8_t>(R->m_SubType & 0xFF);
    if (L->m_Type == EQ_TEMPLATE && c >= 30 && c <= 39) return FrameW(L) + RoundToIntF(CodeWidth(*this, p.row, c));
    // A space of code 0 is one point wide: the advance before it gives that
    // point back, so that it takes no room.
    if (c == 0) return TruncToInt(FrameW(L) - eq_get_view_size(1.0f));
    return FrameW(L);
  };
  if (L->m_Type == EQ_TEMPLATE) {
    if (R->m_Type == EQ_TEMPLATE) return eq_fix_template_template(L, R);
    if (R->m_Type == EQ_SPACE) return spaceAfter();
    if (R->m_Type == EQ_CHAR) {
      switch (SpacingKindOf(R)) {
        case EQCHAR_SINGLE: return eq_fix_template_english(L, R);
        case EQCHAR_DOUBLE: return eq_fix_template_twobyte(L, R);
        case EQCHAR_SYMBOL: return eq_fix_template_symbol(L, R);
        default: return FrameW(L);
      }
    }
    return FrameW(L);
  }
  // The kind is checked here for L and below for R because both index kOps. The table relies on
  // the single, double and symbol kinds being numbered 0, 1 and 2 in that order.
  if (L->m_Type == EQ_CHAR && SpacingKindOf(L) >= EQCHAR_SINGLE && SpacingKindOf(L) <= EQCHAR_SYMBOL) {
    if (R->m_Type == EQ_TEMPLATE) {
      switch (SpacingKindOf(L)) {
        case EQCHAR_SINGLE: return eq_fix_english_template(L, R);
        case EQCHAR_DOUBLE: return eq_fix_twobyte_template(L, R);
        default: return eq_fix_symbol_template(L, R);
      }
    }
    if (R->m_Type == EQ_SPACE) return spaceAfter();
    if (R->m_Type == EQ_CHAR) {
      const int li = SpacingKindOf(L);
      const int ri = SpacingKindOf(R);
      if (ri < EQCHAR_SINGLE || ri > EQCHAR_SYMBOL) return FrameW(L);
      using Op = int (CEqn::*)(CEq*, CEq*);
      // clang-format off
      static constexpr Op kOps[3][3] = {
          {&CEqn::eq_fix_english_english, &CEqn::eq_fix_english_twobyte, &CEqn::eq_fix_english_symbol},
          {&CEqn::eq_fix_twobyte_english, &CEqn::eq_fix_twobyte_twobyte, &CEqn::eq_fix_twobyte_symbol},
          {&CEqn::eq_fix_symbol_english, &CEqn::eq_fix_symbol_twobyte, &CEqn::eq_fix_symbol_symbol}};
      // clang-format on
      return (this->*kOps[li][ri])(L, R);
    }
    return FrameW(L);
  }
  if (L->m_Type == EQ_SPACE) return L->m_Frame.right - L->m_Frame.left;
  // Before a character the strut keeps its frame width; the character's own advance then takes the
  // strut's bounds width through StrutBefore.
  if (L->m_Type == EQ_MATHSTRUCT_H && R->m_Type != EQ_CHAR) return BoundsWidth(L);
  return FrameW(L);
}

namespace {
// The shared path of the nine character pairs: strut, relation, bearing gap, then the ending for
// L's kind. The rule for pairs with a template is switched off in the relation lookup.
std::int32_t CharChar(CEqn& e, CEq* L, CEq* R, PairSide lk, PairSide rk) {
  Pair p(e, L, R);
  std::int32_t out;
  if (StrutBefore(L, out)) return out;
  const PairRelation rel = RelationOfPair(e, L, R, lk, rk, false);
  const std::int32_t r = BearingGap(p, rel.D);
  return lk == PairSide::kEnglish ? EndingE1(p, r, rel.D) : EndingE2(p, r, rel.D);
}
}  // namespace

// This and the pair methods after it check both nodes' kinds and return 0 on a mismatch, so a 0
// may mean that the pair was not theirs rather than that it has no width.
int CEqn::eq_fix_english_english(CEq* L, CEq* R) {
  if (!IsChar(L, EQCHAR_SINGLE) || !IsChar(R, EQCHAR_SINGLE)) return 0;
  return CharChar(*this, L, R, PairSide::kEnglish, PairSide::kEnglish);
}
int CEqn::eq_fix_english_twobyte(CEq* L, CEq* R) {
  if (!IsChar(L, EQCHAR_SINGLE) || !IsChar(R, EQCHAR_DOUBLE)) return 0;
  return CharChar(*this, L, R, PairSide::kEnglish, PairSide::EQCHAR_DOUBLE);
}
int CEqn::eq_fix_english_symbol(CEq* L, CEq* R) {
  if (!IsChar(L, EQCHAR_SINGLE) || !IsChar(R, EQCHAR_SYMBOL)) return 0;
  return CharChar(*this, L, R, PairSide::kEnglish, PairSide::EQCHAR_SYMBOL);
}
int CEqn::eq_fix_twobyte_english(CEq* L, CEq* R) {
  if (!IsChar(L, EQCHAR_DOUBLE) || !IsChar(R, EQCHAR_SINGLE)) return 0;
  return CharChar(*this, L, R, PairSide::EQCHAR_DOUBLE, PairSide::kEnglish);
}
int CEqn::eq_fix_twobyte_twobyte(CEq* L, CEq* R) {
  if (!IsChar(L, EQCHAR_DOUBLE) || !IsChar(R, EQCHAR_DOUBLE)) return 0;
  return CharChar(*this, L, R, PairSide::EQCHAR_DOUBLE, PairSide::EQCHAR_DOUBLE);
}
int CEqn::eq_fix_twobyte_symbol(CEq* L, CEq* R) {
  if (!IsChar(L, EQCHAR_DOUBLE) || !IsChar(R, EQCHAR_SYMBOL)) return 0;
  return CharChar(*this, L, R, PairSide::EQCHAR_DOUBLE, PairSide::EQCHAR_SYMBOL);
}
int CEqn::eq_fix_symbol_english(CEq* L, CEq* R) {
  if (!IsChar(L, EQCHAR_SYMBOL) || !IsChar(R, EQCHAR_SINGLE)) return 0;
  return CharChar(*this, L, R, PairSide::EQCHAR_SYMBOL, PairSide::kEnglish);
}
int CEqn::eq_fix_symbol_twobyte(CEq* L, CEq* R) {
  if (!IsChar(L, EQCHAR_SYMBOL) || !IsChar(R, EQCHAR_DOUBLE)) return 0;
  return CharChar(*this, L, R, PairSide::EQCHAR_SYMBOL, PairSide::EQCHAR_DOUBLE);
}
int CEqn::eq_fix_symbol_symbol(CEq* L, CEq* R) {
  if (!IsChar(L, EQCHAR_SYMBOL) || !IsChar(R, EQCHAR_SYMBOL)) return 0;
  return CharChar(*this, L, R, PairSide::EQCHAR_SYMBOL, PairSide::EQCHAR_SYMBOL);
}

int CEqn::eq_fix_english_template(CEq* L, CEq* R) {
  if (!IsChar(L, EQCHAR_SINGLE) || !IsTempl(R)) return 0;
  Pair p(*this, L, R);
  return CharTemplate(p, PairSide::kEnglish);
}
int CEqn::eq_fix_twobyte_template(CEq* L, CEq* R) {
  if (!IsChar(L, EQCHAR_DOUBLE) || !IsTempl(R)) return 0;
  Pair p(*this, L, R);
  return CharTemplate(p, PairSide::EQCHAR_DOUBLE);
}
int CEqn::eq_fix_symbol_template(CEq* L, CEq* R) {
  if (!IsChar(L, EQCHAR_SYMBOL) || !IsTempl(R)) return 0;
  Pair p(*this, L, R);
  return CharTemplate(p, PairSide::EQCHAR_SYMBOL);
}
int CEqn::eq_fix_template_english(CEq* L, CEq* R) {
  if (!IsTempl(L) || !IsChar(R, EQCHAR_SINGLE)) return 0;
  Pair p(*this, L, R);
  return TemplateChar(p, PairSide::kEnglish);
}
int CEqn::eq_fix_template_twobyte(CEq* L, CEq* R) {
  if (!IsTempl(L) || !IsChar(R, EQCHAR_DOUBLE)) return 0;
  Pair p(*this, L, R);
  return TemplateChar(p, PairSide::EQCHAR_DOUBLE);
}
int CEqn::eq_fix_template_symbol(CEq* L, CEq* R) {
  if (!IsTempl(L) || !IsChar(R, EQCHAR_SYMBOL)) return 0;
  Pair p(*this, L, R);
  return TemplateChar(p, PairSide::EQCHAR_SYMBOL);
}

// Tries touching boxes first, then the content of a decorated template, then the classes of the
// two templates. A subscript followed by a superscript has an entry of its own, held at 0 or more
// so that the superscript never starts left of the subscript.
int CEqn::eq_fix_template_template(CEq* L, CEq* R) {
  if (!IsTempl(L) || !IsTempl(R)) return 0;
  Pair p(*this, L, R);
  const std::int32_t W = FrameW(L);
  if (BoxStylesTouch(L, R)) return W;

  // Box rule: content of a decoration template spaces against its neighbour.
  CEq* n = nullptr;
  CEq* m = nullptr;
  // Set when a box was found but holds nothing with width, or when neither template follows the
  // box rule.
  bool classPath = false;
  if (BoxRuleTemplate(p, L, true)) {
    CEq* box = UsableFirstBox(*this, L);
    if (box == nullptr)
      n = L;
    else if (box->m_Child == nullptr || (n = LastWithWidthIn(*this, box)) == nullptr)
      classPath = true;
    // L's content is tried first and R stays whole; if R follows the box rule too, the nested call
    // below opens it.
    m = R;
  } else if (BoxRuleTemplate(p, R, false)) {
    n = L;
    CEq* box = UsableFirstBox(*this, R);
    if (box == nullptr)
      m = R;
    else if (box->m_Child == nullptr || (m = FirstWithWidthIn(*this, box, R)) == nullptr)
      classPath = true;
  } else {
    classPath = true;
  }
  // With no usable box, n and m are still L and R. Calling __eq_fix_auto_space on them would come
  // straight back here without end, so such a pair takes the class path.
  if (!classPath && !(n == L && m == R)) {
    const std::int32_t adv = __eq_fix_auto_space(n, m);
    const std::int32_t off = n == L ? 0 : OffsetUpTo(n, L);
    const std::int32_t extra =
        (L->m_SubType == EQTEMP_right_accent && R->m_SubType != EQTEMP_subscript) ? p.AccentAllowance() : 0;
    // Works as in LastBoxRuleChar: the template's width is kept if the content's advance fits in
    // the room left after n. When n is L itself, off is 0 and the larger of width and advance
    // wins.
    if (static_cast<std::uint32_t>(W - off) >= static_cast<std::uint32_t>(adv)) return extra + W;
    return extra + off + adv;
  }

  // Class path.
  if (L->m_SubType == EQTEMP_subscript && R->m_SubType == EQTEMP_superscript)
    return std::max(0, W + p.En(SpacingEntry::kSubscriptThenSuperscript));
  const PairRelation rel = RelationOfPair(*this, L, R, PairSide::EQ_TEMPLATE, PairSide::EQ_TEMPLATE, false);
  std::int32_t s = RoundToIntF(CodeWidth(*this, p.row, rel.code));
  if (L->m_SubType == EQTEMP_subscript_superscript)
    s += std::max(p.En(SpacingEntry::kAfterSuperscript), p.En(SpacingEntry::kAfterSubscript));
  if (L->m_SubType == EQTEMP_superscript) s += p.En(SpacingEntry::kAfterSuperscript);
  if (L->m_SubType == EQTEMP_subscript) s += p.En(SpacingEntry::kAfterSubscript);
  // A script on the right replaces the sum so far: the relation width and the gap after a
  // left-hand script are both dropped. The accent allowance and the kern are added below this
  // point so that they survive.
  if (IsScriptTempl(R)) {
    const bool curved = isRightSideCurvedFence(L) != 0;
    // clang-format off
    switch (R->m_SubType) {
      case EQTEMP_subscript_superscript: case EQTEMP_lsubscript_lsuperscript:
        s = curved
                ? std::max(p.En(SpacingEntry::kSuperscriptGapAfterFence), p.En(SpacingEntry::kSubscriptGapAfterFence))
                : std::max(p.En(SpacingEntry::kSuperscriptGapAfterTemplate),
                           p.En(SpacingEntry::kSubscriptGapAfterTemplate));
        break;
      case EQTEMP_subscript: case EQTEMP_lsubscript:
        s = curved ? p.En(SpacingEntry::kSubscriptGapAfterFence) : p.En(SpacingEntry::kSubscriptGapAfterTemplate);
        break;
      default:
        s = curved ? p.En(SpacingEntry::kSuperscriptGapAfterFence) : p.En(SpacingEntry::kSuperscriptGapAfterTemplate);
        break;
    }
    // clang-format on
  }
  // A subscript tucks in under the accent, so it gets no allowance, as in EndingE3.
  if (L->m_SubType == EQTEMP_right_accent && R->m_SubType != EQTEMP_subscript) s += p.AccentAllowance();
  s += SubscriptAccentKern(p);
  // The gap shrinks with the row, while W is already laid out at its real size and stays as it is:
  // s = 8 at 12 of 24 points after a template 30 wide gives 34. An ordinary left class, or a row
  // of size 0 or 3, keeps the gap unscaled.
  if (rel.leftClass != kSpacingOrdinary && p.row.size != 0 && p.row.size != 3)
    return TruncToInt(s * SafeRatio(p.row.point, p.row.full) + W);
  return s + W;
}
