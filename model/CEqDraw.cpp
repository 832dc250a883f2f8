// The concrete part of the drawing interface shared by every view.
#include "model/CEqDraw.h"

#include "model/CColorTable.h"
#include "model/CEqn.h"
#include "model/layout/LayoutKinds.h"
#include "model/UnicodeCharacter.h"

using namespace vorne::layout;

namespace {

// Sends an equation node to the virtual drawing operation for its kind, and starts the incremental
// and full passes over the tree. Ordinary kinds are picked by a switch in eq_draw_object; stretchy
// shapes go through a table indexed by m_SubType, whose plain function pointers lead to these
// wrappers and from there to the view's override. A pass needs an equation with a root, looks up
// the background colour first, then hands the tree to the view's own walk. The remaining helpers
// keep per-node bookkeeping: whether a node may be reused, and where it was drawn.
int __draw_variable_sqrt(CEqDraw* d, CEq* n) { return d->eq_draw_variable_sqrt(n); }
int __draw_variable_integral(CEqDraw* d, CEq* n) { return d->eq_draw_variable_integral(n); }
int __draw_variable_ointegral(CEqDraw* d, CEq* n) { return d->eq_draw_variable_ointegral(n); }
int __draw_variable_lparen(CEqDraw* d, CEq* n) { return d->eq_draw_variable_lparen(n); }
int __draw_variable_rparen(CEqDraw* d, CEq* n) { return d->eq_draw_variable_rparen(n); }
int __draw_variable_lbracket(CEqDraw* d, CEq* n) { return d->eq_draw_variable_lbracket(n); }
int __draw_variable_rbracket(CEqDraw* d, CEq* n) { return d->eq_draw_variable_rbracket(n); }
int __draw_variable_lbrace(CEqDraw* d, CEq* n) { return d->eq_draw_variable_lbrace(n); }
int __draw_variable_rbrace(CEqDraw* d, CEq* n) { return d->eq_draw_variable_rbrace(n); }
int __draw_variable_langle(CEqDraw* d, CEq* n) { return d->eq_draw_variable_langle(n); }
int __draw_variable_rangle(CEqDraw* d, CEq* n) { return d->eq_draw_variable_rangle(n); }
int __draw_variable_lfloor(CEqDraw* d, CEq* n) { return d->eq_draw_variable_lfloor(n); }
int __draw_variable_rfloor(CEqDraw* d, CEq* n) { return d->eq_draw_variable_rfloor(n); }
int __draw_variable_lceil(CEqDraw* d, CEq* n) { return d->eq_draw_variable_lceil(n); }
int __draw_variable_rceil(CEqDraw* d, CEq* n) { return d->eq_draw_variable_rceil(n); }
int __draw_variable_overbrace(CEqDraw* d, CEq* n) { return d->eq_draw_variable_overbrace(n); }
int __draw_variable_underbrace(CEqDraw* d, CEq* n) { return d->eq_draw_variable_underbrace(n); }
int __draw_variable_overbracket(CEqDraw* d, CEq* n) { return d->eq_draw_variable_overbracket(n); }
int __draw_variable_underbracket(CEqDraw* d, CEq* n) { return d->eq_draw_variable_underbracket(n); }
int __draw_variable_overparen(CEqDraw* d, CEq* n) { return d->eq_draw_variable_overparen(n); }
int __draw_variable_underparen(CEqDraw* d, CEq* n) { return d->eq_draw_variable_underparen(n); }
// Up to here the wrappers stand in table order, slots 0 to 20. From this one on the two orders
// part: slot 21 is the slash, while the left arrow sits in slot 29. Only the position in
// eq_draw_variable_action decides which shape a subtype gets, so never work out a slot from the
// order of these functions.
int __draw_variable_leftarrow(CEqDraw* d, CEq* n) { return d->eq_draw_variable_leftarrow(n); }
int __draw_variable_rightarrow(CEqDraw* d, CEq* n) { return d->eq_draw_variable_rightarrow(n); }
int __draw_variable_leftrightarrow(CEqDraw* d, CEq* n) { return d->eq_draw_variable_leftrightarrow(n); }
int __draw_variable_uparrow(CEqDraw* d, CEq* n) { return d->eq_draw_variable_uparrow(n); }
int __draw_variable_downarrow(CEqDraw* d, CEq* n) { return d->eq_draw_variable_downarrow(n); }
int __draw_variable_updownarrow(CEqDraw* d, CEq* n) { return d->eq_draw_variable_updownarrow(n); }
int __draw_variable_slash(CEqDraw* d, CEq* n) { return d->eq_draw_variable_slash(n); }
// Serves three table slots, 22, 23 and 59, so the view's operation receives nodes of three
// different subtypes. An override that must tell them apart has to look at the node's m_SubType.
int __draw_variable_line(CEqDraw* d, CEq* n) { return d->eq_draw_variable_line(n); }
int __draw_variable_vertical_double_line(CEqDraw* d, CEq* n) { return d->eq_draw_variable_vertical_double_line(n); }
int __draw_variable_vertical_triple_line(CEqDraw* d, CEq* n) { return d->eq_draw_variable_vertical_triple_line(n); }
// Shared by slots 25, 60 and 61; as with the single line, the node's subtype is the only thing
// that differs between those calls.
int __draw_variable_horizontal_double_line(CEqDraw* d, CEq* n) { return d->eq_draw_variable_horizontal_double_line(n); }
int __draw_variable_division(CEqDraw* d, CEq* n) { return d->eq_draw_variable_division(n); }
int __draw_variable_lbbracket(CEqDraw* d, CEq* n) { return d->eq_draw_variable_lbbracket(n); }
int __draw_variable_rbbracket(CEqDraw* d, CEq* n) { return d->eq_draw_variable_rbbracket(n); }
int __draw_variable_rdivision(CEqDraw* d, CEq* n) { return d->eq_draw_variable_rdivision(n); }
int __draw_variable_backslash(CEqDraw* d, CEq* n) { return d->eq_draw_variable_backslash(n); }
int __draw_variable_cross(CEqDraw* d, CEq* n) { return d->eq_draw_variable_cross(n); }
// The one wrapper whose name differs from its target: slot 38 says box but calls
// eq_draw_variable_frame. It is unrelated to eq_draw_box, which eq_draw_object calls for nodes of
// type EQ_BOX.
int __draw_variable_box(CEqDraw* d, CEq* n) { return d->eq_draw_variable_frame(n); }
int __draw_variable_lopenbracket(CEqDraw* d, CEq* n) { return d->eq_draw_variable_lopenbracket(n); }
int __draw_variable_ropenbracket(CEqDraw* d, CEq* n) { return d->eq_draw_variable_ropenbracket(n); }
int __draw_variable_overtilde(CEqDraw* d, CEq* n) { return d->eq_draw_variable_overtilde(n); }
int __draw_variable_overhat(CEqDraw* d, CEq* n) { return d->eq_draw_variable_overhat(n); }
int __draw_variable_oint_arrowR(CEqDraw* d, CEq* n) { return d->eq_draw_variable_oint_arrowR(n); }
int __draw_variable_oint_arrowL(CEqDraw* d, CEq* n) { return d->eq_draw_variable_oint_arrowL(n); }
// The four single harpoons are defined ahead of the paired arrows and harpoons, but the table
// holds them after the pairs, in slots 51 to 54.
int __draw_variable_left_harpoon_up(CEqDraw* d, CEq* n) { return d->eq_draw_variable_left_harpoon_up(n); }
int __draw_variable_left_harpoon_down(CEqDraw* d, CEq* n) { return d->eq_draw_variable_left_harpoon_down(n); }
int __draw_variable_right_harpoon_up(CEqDraw* d, CEq* n) { return d->eq_draw_variable_right_harpoon_up(n); }
int __draw_variable_right_harpoon_down(CEqDraw* d, CEq* n) { return d->eq_draw_variable_right_harpoon_down(n); }
int __draw_variable_sright_lleft_arrows(CEqDraw* d, CEq* n) { return d->eq_draw_variable_sright_lleft_arrows(n); }
int __draw_variable_lright_sleft_arrows(CEqDraw* d, CEq* n) { return d->eq_draw_variable_lright_sleft_arrows(n); }
int __draw_variable_lright_lleft_arrows(CEqDraw* d, CEq* n) { return d->eq_draw_variable_lright_lleft_arrows(n); }
int __draw_variable_sright_lleft_harpoons(CEqDraw* d, CEq* n) { return d->eq_draw_variable_sright_lleft_harpoons(n); }
int __draw_variable_lright_sleft_harpoons(CEqDraw* d, CEq* n) { return d->eq_draw_variable_lright_sleft_harpoons(n); }
int __draw_variable_lright_lleft_harpoons(CEqDraw* d, CEq* n) { return d->eq_draw_variable_lright_lleft_harpoons(n); }
// Fills two neighbouring slots, 55 and 56.
int __draw_variable_angle_division(CEqDraw* d, CEq* n) { return d->eq_draw_variable_angle_division(n); }
int __draw_variable_horizontal_triple_line(CEqDraw* d, CEq* n) { return d->eq_draw_variable_horizontal_triple_line(n); }
int __draw_variable_rsqrt(CEqDraw* d, CEq* n) { return d->eq_draw_variable_rsqrt(n); }
int __draw_variable_ulcorner(CEqDraw* d, CEq* n) { return d->eq_draw_variable_ulcorner(n); }
int __draw_variable_urcorner(CEqDraw* d, CEq* n) { return d->eq_draw_variable_urcorner(n); }
int __draw_variable_llcorner(CEqDraw* d, CEq* n) { return d->eq_draw_variable_llcorner(n); }
int __draw_variable_lrcorner(CEqDraw* d, CEq* n) { return d->eq_draw_variable_lrcorner(n); }
int __draw_variable_ullcorner(CEqDraw* d, CEq* n) { return d->eq_draw_variable_ullcorner(n); }
int __draw_variable_ulrcorner(CEqDraw* d, CEq* n) { return d->eq_draw_variable_ulrcorner(n); }
// Rect comes before oval here but after it in the table: oval is slot 79 and rect slot 80.
int __draw_variable_rect(CEqDraw* d, CEq* n) { return d->eq_draw_variable_rect(n); }
int __draw_variable_oval(CEqDraw* d, CEq* n) { return d->eq_draw_variable_oval(n); }
int __draw_variable_underbbracket(CEqDraw* d, CEq* n) { return d->eq_draw_variable_underbbracket(n); }
int __draw_variable_overbbracket(CEqDraw* d, CEq* n) { return d->eq_draw_variable_overbbracket(n); }
int __draw_variable_underopenbracket(CEqDraw* d, CEq* n) { return d->eq_draw_variable_underopenbracket(n); }
int __draw_variable_overopenbracket(CEqDraw* d, CEq* n) { return d->eq_draw_variable_overopenbracket(n); }
int __draw_variable_underangle(CEqDraw* d, CEq* n) { return d->eq_draw_variable_underangle(n); }
int __draw_variable_overangle(CEqDraw* d, CEq* n) { return d->eq_draw_variable_overangle(n); }
int __draw_variable_undertriangle(CEqDraw* d, CEq* n) { return d->eq_draw_variable_undertriangle(n); }
int __draw_variable_overtriangle(CEqDraw* d, CEq* n) { return d->eq_draw_variable_overtriangle(n); }
int __draw_variable_underarc(CEqDraw* d, CEq* n) { return d->eq_draw_variable_underarc(n); }
int __draw_variable_overarc(CEqDraw* d, CEq* n) { return d->eq_draw_variable_overarc(n); }
int __draw_variable_dotted_line(CEqDraw* d, CEq* n) { return d->eq_draw_variable_dotted_line(n); }
int __draw_variable_squaredotted_line(CEqDraw* d, CEq* n) { return d->eq_draw_variable_squaredotted_line(n); }
int __draw_variable_rup_arrow(CEqDraw* d, CEq* n) { return d->eq_draw_variable_rup_arrow(n); }
int __draw_variable_rdown_arrow(CEqDraw* d, CEq* n) { return d->eq_draw_variable_rdown_arrow(n); }
int __draw_variable_lup_arrow(CEqDraw* d, CEq* n) { return d->eq_draw_variable_lup_arrow(n); }
int __draw_variable_ldown_arrow(CEqDraw* d, CEq* n) { return d->eq_draw_variable_ldown_arrow(n); }
int __draw_variable_lrup_arrow(CEqDraw* d, CEq* n) { return d->eq_draw_variable_lrup_arrow(n); }
int __draw_variable_lrdown_arrow(CEqDraw* d, CEq* n) { return d->eq_draw_variable_lrdown_arrow(n); }
int __draw_variable_under_bracketline(CEqDraw* d, CEq* n) { return d->eq_draw_variable_under_bracketline(n); }
int __draw_variable_over_bracketline(CEqDraw* d, CEq* n) { return d->eq_draw_variable_over_bracketline(n); }
int __draw_variable_center_bracketline(CEqDraw* d, CEq* n) { return d->eq_draw_variable_center_bracketline(n); }
int __draw_variable_center_bracketline_center(CEqDraw* d, CEq* n) {
  return d->eq_draw_variable_center_bracketline_center(n);
}
int __draw_variable_waveline(CEqDraw* d, CEq* n) { return d->eq_draw_variable_waveline(n); }
int __draw_variable_diamondline(CEqDraw* d, CEq* n) { return d->eq_draw_variable_diamondline(n); }
// Fills the last three slots, 95 to 97, so that the table has a callable entry for every index
// below kVariableActionCount. With fewer initialisers the rest would be null pointers, and the
// bounds check in eq_draw_object would not catch them.
int __draw_variable_unknown(CEqDraw* d, CEq* n) { return d->eq_draw_variable_unknown(n); }

// Equal weights of the primaries would lighten saturated colours; the usual
// luminance weights give the grey a printed page would show.
uint16_t GreyOf(uint16_t r, uint16_t g, uint16_t b) {
  // The weights add up to 1000, so equal channels keep their value and white stays white. The
  // unsigned factors keep the sum in unsigned arithmetic; its largest value, 65535 * 1000 =
  // 65535000, fits in 32 bits, and the quotient fits in 16. The division rounds down: pure red
  // 65535 gives 19594965 / 1000 = 19594.
  return static_cast<uint16_t>((r * 299u + g * 587u + b * 114u) / 1000u);
}

}  // namespace

// clang-format off
const CEqDraw::VariableAction CEqDraw::eq_draw_variable_action[CEqDraw::kVariableActionCount] = {
    __draw_variable_sqrt,
    __draw_variable_integral,
    __draw_variable_ointegral,
    __draw_variable_lparen,
    __draw_variable_rparen,
    __draw_variable_lbracket,
    __draw_variable_rbracket,
    __draw_variable_lbrace,
    __draw_variable_rbrace,
    __draw_variable_langle,
    __draw_variable_rangle,
    __draw_variable_lfloor,
    __draw_variable_rfloor,
    __draw_variable_lceil,
    __draw_variable_rceil,
    __draw_variable_overbrace,
    __draw_variable_underbrace,
    __draw_variable_overbracket,
    __draw_variable_underbracket,
    __draw_variable_overparen,
    __draw_variable_underparen,
    __draw_variable_slash,
    __draw_variable_line,
    __draw_variable_line,
    __draw_variable_vertical_double_line,
    __draw_variable_horizontal_double_line,
    __draw_variable_uparrow,
    __draw_variable_downarrow,
    __draw_variable_updownarrow,
    __draw_variable_leftarrow,
    __draw_variable_rightarrow,
    __draw_variable_leftrightarrow,
    __draw_variable_division,
    __draw_variable_lbbracket,
    __draw_variable_rbbracket,
    __draw_variable_rdivision,
    __draw_variable_backslash,
    __draw_variable_cross,
    __draw_variable_box,
    __draw_variable_lopenbracket,
    __draw_variable_ropenbracket,
    __draw_variable_overtilde,
    __draw_variable_overhat,
    __draw_variable_oint_arrowR,
    __draw_variable_oint_arrowL,
    __draw_variable_sright_lleft_arrows,
    __draw_variable_lright_sleft_arrows,
    __draw_variable_lright_lleft_arrows,
    __draw_variable_sright_lleft_harpoons,
    __draw_variable_lright_sleft_harpoons,
    __draw_variable_lright_lleft_harpoons,
    __draw_variable_left_harpoon_up,
    __draw_variable_left_harpoon_down,
    __draw_variable_right_harpoon_up,
    __draw_variable_right_harpoon_down,
    __draw_variable_angle_division,
    __draw_variable_angle_division,
    __draw_variable_vertical_triple_line,
    __draw_variable_horizontal_triple_line,
    __draw_variable_line,
    __draw_variable_horizontal_double_line,
    __draw_variable_horizontal_double_line,
    __draw_variable_rsqrt,
    __draw_variable_ulcorner,
    __draw_variable_urcorner,
    __draw_variable_llcorner,
    __draw_variable_lrcorner,
    __draw_variable_ullcorner,
    __draw_variable_ulrcorner,
    __draw_variable_underbbracket,
    __draw_variable_overbbracket,
    __draw_variable_underopenbracket,
    __draw_variable_overopenbracket,
    __draw_variable_underangle,
    __draw_variable_overangle,
    __draw_variable_undertriangle,
    __draw_variable_overtriangle,
    __draw_variable_underarc,
    __draw_variable_overarc,
    __draw_variable_oval,
    __draw_variable_rect,
    __draw_variable_dotted_line,
    __draw_variable_squaredotted_line,
    __draw_variable_rup_arrow,
    __draw_variable_rdown_arrow,
    __draw_variable_lup_arrow,
    __draw_variable_ldown_arrow,
    __draw_variable_lrup_arrow,
    __draw_variable_lrdown_arrow,
    __draw_variable_under_bracketline,
    __draw_variable_over_bracketline,
    __draw_variable_center_bracketline,
    __draw_variable_center_bracketline_center,
    __draw_variable_waveline,
    __draw_variable_diamondline,
    __draw_variable_unknown,
    __draw_variable_unknown,
    __draw_variable_unknown};
// clang-format on

CEqDraw::CEqDraw() = default;

CEqDraw::~CEqDraw() {
  // m_Eqn must be null or point at a live equation at this moment, because it is read here. The
  // comparison matters when another drawer has since taken over the equation: its back-pointer
  // then belongs to that drawer and must stay.
  if (m_Eqn != nullptr && m_Eqn->m_Draw == this) m_Eqn->m_Draw = nullptr;
  m_Eqn = nullptr;
}

// Returns whatever the view's operation returns. A null node, an unknown character subtype, a
// shape outside the table and a kind without a case all give 0 without calling the view.
int CEqDraw::eq_draw_object(CEq* n) {
  if (n == nullptr) return 0;
  // clang-format off
  switch (n->m_Type) {
    case EQ_BOX: return eq_draw_box(n);
    case EQ_CHAR:
      // The meaning of m_SubType depends on m_Type: for a character it selects the encoding, for
      // EQ_VARIABLE below it is an index into the shape table.
      switch (n->m_SubType) {
        case EQCHAR_SINGLE: return eq_draw_english(n);
        case EQCHAR_DOUBLE: return eq_draw_twobyte(n);
        case EQCHAR_UNICODE: return eq_draw_unicode(n);
        case EQCHAR_SYMBOL: return eq_draw_symbol(n);
        default: return 0;
      }
    case EQ_ACCENT: return eq_draw_accent(n);
    case EQ_VARIABLE:
      // Shapes are only made with kinds inside the table; anything else draws nothing.
      if (n->m_SubType < 0 || n->m_SubType >= kVariableActionCount) return 0;
      // The subtype is used directly as the index, which is why both bounds are tested first.
      // Subtype 38, for instance, runs the box wrapper and ends in eq_draw_variable_frame, while
      // -1 and 98 have already returned 0.
      return eq_draw_variable_action[n->m_SubType](this, n);
    case EQ_LARGEOP: return eq_draw_large_symbol(n);
    case EQ_WIDE_SYMBOL: return eq_draw_wide_symbol(n);
    // This is the integral as a node kind of its own; the stretchy integral is an EQ_VARIABLE with
    // subtype 1 and takes the table route instead.
    case EQ_INTEGRAL: return eq_draw_int(n);
    case EQ_MATHSTRUCT: case EQ_MATHSTRUCT_ASCENT: case EQ_MATHSTRUCT_DESCENT: return eq_draw_mathstruct(n);
    case EQ_VPHANTOM: return eq_draw_vphantom(n);
    case EQ_HPHANTOM: return eq_draw_hphantom(n);
    case EQ_ALIGN: return eq_draw_align(n);
    case EQ_TAB: return eq_draw_tab(n);
    case EQ_SPACE: case EQ_HFILL: return eq_draw_space(n);
    case EQ_MATHSTRUCT_H: return eq_draw_mathstruct_h(n);
    // Children of such a node are not visited here, since this function handles a single node and
    // leaves walking the tree to the passes.
    default: return 0;  // multibox, row box, template and unknown kinds
  }
  // clang-format on
}

void CEqDraw::eq_draw_set_flag(CEq* n) {
  if (n == nullptr) return;
  // The range test depends on the numeric order of the kinds: any kind whose value lies from
  // EQ_MATHSTRUCT to EQ_MATHSTRUCT_H is drawn again each time. Adding or moving a kind inside that
  // span changes its redraw behaviour without any edit here.
  bool redraw = n->m_Type == EQ_VARIABLE || (n->m_Type >= EQ_MATHSTRUCT && n->m_Type <= EQ_MATHSTRUCT_H);
  // An integral counts only when its direct parent is one of these two templates. One without a
  // parent, or under another template, is marked as drawn like an ordinary node.
  if (n->m_Type == EQ_INTEGRAL && n->m_Parent != nullptr && n->m_Parent->m_Type == EQ_TEMPLATE &&
      (n->m_Parent->m_SubType == EQTEMP_int_sub_box || n->m_Parent->m_SubType == EQTEMP_int_sub_super_box))
    redraw = true;
  // Only the EQF_DRAWN bit changes, so the node's other flags survive. Clearing it, rather than
  // leaving it alone, also removes a mark set earlier.
  if (redraw)
    n->m_Flags &= ~EQF_DRAWN;
  else
    n->m_Flags |= EQF_DRAWN;
}

void CEqDraw::eq_draw_set_frame2(CEq* n) {
  if (n == nullptr) return;
  // Frame and nudge are saved together as one position. This has to run while m_Frame still holds
  // the place just drawn; after a new layout it would record the new place and the old one would
  // be lost.
  n->m_Frame2 = n->m_Frame;
  n->m_Nudge2 = n->m_Nudge;
  if (n->m_Type == EQ_CHAR)
    for (CEq* a = n->GetAccentInfo()->m_AllAccents; a != nullptr; a = a->m_NextAccent) {
      // Accents hang on their character in a separate chain linked by m_NextAccent, so they are
      // saved along with it. The loop covers that one chain and does not go into accents of an
      // accent.
      a->m_Frame2 = a->m_Frame;
      a->m_Nudge2 = a->m_Nudge;
    }
}

void CEqDraw::SetBackground() {
  // A back colour of 0 means that none is set, so there is nothing to look up.
  if (m_Eqn == nullptr || m_Eqn->m_BackColor == 0 || m_Eqn->m_ColorTable == nullptr) return;
  COLOR_UNIT c{};
  // m_BackColor is an identifier in the colour table, not a colour value. A negative result means
  // the lookup failed, and c is then not used.
  if (m_Eqn->m_ColorTable->getByUID(static_cast<unsigned>(m_Eqn->m_BackColor), &c) < 0) return;
  uint16_t r = c.red, g = c.green, b = c.blue;
  // GreyOf gets all three original channels before any of them is overwritten, so the chained
  // assignment does not disturb its own input.
  if (m_Eqn->m_Gray != 0) r = g = b = GreyOf(r, g, b);
  m_BackgroundRGB[0] = r;
  m_BackgroundRGB[1] = g;
  m_BackgroundRGB[2] = b;
  m_HasBackground = true;
}

void CEqDraw::eq_draw(HRect origin, HRect lastOrigin) {
  if (m_Eqn == nullptr || m_Eqn->m_Root == nullptr) return;
  // The work rectangle is copied, so the clip passed by reference stays the same for the whole
  // pass even if m_WorkRect changes meanwhile.
  const HRect clip = m_Eqn->m_WorkRect;
  // Done before the walk so that the view finds the colour in the background fields when it starts
  // drawing.
  SetBackground();
  __eq_draw_normal(m_Eqn->m_Root, origin, lastOrigin, clip);
  // The list is tested after the normal walk, so entries added during that walk count too. Nudged
  // nodes come second and therefore land on top of what the walk has drawn.
  if (m_Eqn->m_NudgeList.First() != nullptr) __eq_draw_nudge(origin, lastOrigin);
}

// Unlike eq_draw, this takes no previous origin and does not consult the nudge list; the whole
// tree goes through a single __eq_draw_all call.
void CEqDraw::eq_draw_all(HRect origin) {
  if (m_Eqn == nullptr || m_Eqn->m_Root == nullptr) return;
  const HRect clip = m_Eqn->m_WorkRect;
  SetBackground();
  __eq_draw_all(m_Eqn->m_Root, origin, clip);
}
