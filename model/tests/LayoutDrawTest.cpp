// The drawing interface: dispatch by node kind and stretchy shape, the
// drawn flag and the last-drawn frames of a pass.
#include "model/tests/LayoutRecordingDrawer.h"
#include "model/tests/LayoutTestSupport.h"

using namespace vorne::test;

namespace {

class LayoutDraw : public LayoutTest {};

// Gives the name of the first operation that drawing `n` records, or an empty string when it
// records none. The log is cleared first, so one drawer can serve a whole table of cases;
// operations after the first are not looked at.
std::string OpFor(RecordingDrawer& d, CEq* n) {
  d.calls.clear();
  d.eq_draw_object(n);
  return d.calls.empty() ? std::string() : d.calls.front().op;
}

// An empty `op` means that the node must record nothing, as for the container kinds, the character
// subtype 7 and the type 99. Both fields count: EQ_CHAR with subtype 1 expects eq_draw_twobyte,
// with subtype 2 eq_draw_symbol.
TEST_F(LayoutDraw, EveryNodeKindReachesItsOperation) {
  RecordingDrawer d;
  struct Case {
    int type, subType;
    const char* op;
  } cases[] = {
      {EQ_BOX, 0, "eq_draw_box"},
      {EQ_MULTIBOX, 0, ""},
      {EQ_ROWBOX, 0, ""},
      {EQ_TEMPLATE, 6, ""},
      {EQ_CHAR, 0, "eq_draw_english"},
      {EQ_CHAR, 1, "eq_draw_twobyte"},
      {EQ_CHAR, 3, "eq_draw_unicode"},
      {EQ_CHAR, 2, "eq_draw_symbol"},
      {EQ_CHAR, 7, ""},
      {EQ_ACCENT, 2, "eq_draw_accent"},
      {EQ_LARGEOP, 609, "eq_draw_large_symbol"},
      {EQ_WIDE_SYMBOL, 0, "eq_draw_wide_symbol"},
      {EQ_INTEGRAL, 0, "eq_draw_int"},
      {EQ_MATHSTRUCT, 0, "eq_draw_mathstruct"},
      {EQ_MATHSTRUCT_ASCENT, 0, "eq_draw_mathstruct"},
      {EQ_MATHSTRUCT_DESCENT, 0, "eq_draw_mathstruct"},
      {EQ_VPHANTOM, 0, "eq_draw_vphantom"},
      {EQ_HPHANTOM, 0, "eq_draw_hphantom"},
      {EQ_ALIGN, 0, "eq_draw_align"},
      {EQ_TAB, 0, "eq_draw_tab"},
      {EQ_SPACE, 3, "eq_draw_space"},
      {EQ_HFILL, 0, "eq_draw_space"},
      {EQ_MATHSTRUCT_H, 3, "eq_draw_mathstruct_h"},
      {99, 0, ""},
  };
  for (const auto& c : cases) {
    // A fresh node for each case, so that no flag or frame set by one drawing reaches the next.
    CEq n;
    n.m_Type = c.type;
    n.m_SubType = c.subType;
    EXPECT_EQ(OpFor(d, &n), c.op) << c.type << "/" << c.subType;
  }
}

// Several shapes may expect one entry: 22, 23 and 59 all expect eq_draw_variable_line. 95 and 97
// still reach an operation, the unknown one, whereas 98 and -1 must record nothing.
TEST_F(LayoutDraw, StretchyShapesShareTheirDrawingEntries) {
  RecordingDrawer d;
  struct Case {
    int v;
    const char* op;
  } cases[] = {
      {0, "eq_draw_variable_sqrt"},
      {3, "eq_draw_variable_lparen"},
      {21, "eq_draw_variable_slash"},
      {22, "eq_draw_variable_line"},
      {23, "eq_draw_variable_line"},
      {59, "eq_draw_variable_line"},
      {25, "eq_draw_variable_horizontal_double_line"},
      {60, "eq_draw_variable_horizontal_double_line"},
      {61, "eq_draw_variable_horizontal_double_line"},
      {29, "eq_draw_variable_leftarrow"},
      {30, "eq_draw_variable_rightarrow"},
      {38, "eq_draw_variable_frame"},
      {45, "eq_draw_variable_sright_lleft_arrows"},
      {51, "eq_draw_variable_left_harpoon_up"},
      {55, "eq_draw_variable_angle_division"},
      {56, "eq_draw_variable_angle_division"},
      {57, "eq_draw_variable_vertical_triple_line"},
      {58, "eq_draw_variable_horizontal_triple_line"},
      {79, "eq_draw_variable_oval"},
      {80, "eq_draw_variable_rect"},
      {94, "eq_draw_variable_diamondline"},
      {95, "eq_draw_variable_unknown"},
      {97, "eq_draw_variable_unknown"},
      {98, ""},
      {-1, ""},
  };
  for (const auto& c : cases) {
    CEq n;
    n.m_Type = EQ_VARIABLE;
    n.m_SubType = c.v;
    EXPECT_EQ(OpFor(d, &n), c.op) << c.v;
  }
}

TEST_F(LayoutDraw, DrawnFlagAndLastFrameOfAnIncrementalPass) {
  NewEquation(100);
  RecordingDrawer d;
  CEq* row = Row("ab");
  CEq* a = row->m_Child;
  eq_set_upper_accent(a, eq_create_node(EQACCENT_UPPER, 12));
  CEq* t = eq_make_int_sub_box(0, EQINTEGRAL_INT, 1);
  eq_set_append(a->m_Next, t);
  Lay(row);
  // The link has two ends, the drawer's m_Eqn and the equation's m_Draw, and both are set by hand
  // here.
  d.m_Eqn = eqn_.get();
  eqn_->m_Draw = &d;
  d.eq_draw_all(HRect{});
  // The sign is the third child of the template; the assertion below stops the test if that order
  // changes, before the flags of another node are read.
  CEq* sign = t->m_Child->m_Next->m_Next;
  ASSERT_EQ(sign->m_Type, EQ_INTEGRAL);
  EXPECT_NE(a->m_Flags & EQF_DRAWN, 0u);
  EXPECT_EQ(sign->m_Flags & EQF_DRAWN, 0u);  // the integral of an integral-with-limit box is always redrawn
  CEq* hat = a->GetAccentInfo()->m_AllAccents;
  EXPECT_EQ(hat->m_Frame2, hat->m_Frame);
  EXPECT_EQ(a->m_Frame2, a->m_Frame);

  // Appending a letter: the incremental pass draws the new letter and skips
  // the unchanged, already drawn ones.
  CEq* c = Char('c');
  // The row is now a, b, the integral template, c. The new node has to be marked before eq_calc,
  // and laid out before the pass that draws it.
  eq_set_append(t, c);
  d.m_Eqn->set_recalc_flag(c);
  d.m_Eqn->eq_calc(row);
  // Without this, the drawing of `a` in the full pass above would count as a redraw.
  d.calls.clear();
  d.eq_draw(HRect{}, HRect{});
  bool drewC = false, drewA = false;
  for (const auto& call : d.calls) {
    drewC = drewC || call.node == c;
    // Only the letter's own operation counts for `a`; another operation recorded on that node
    // would not fail the test.
    drewA = drewA || (call.node == a && call.op == "eq_draw_english");
  }
  EXPECT_TRUE(drewC);
  EXPECT_FALSE(drewA);
  // The new letter's last-drawn frame has caught up with its laid-out frame, as the older nodes'
  // did after the full pass.
  EXPECT_EQ(c->m_Frame2, c->m_Frame);
}

// The equation is its creator's: a drawer's end only unhooks it, and an
// equation's end unhooks the drawer showing it; a drawer that borrowed an
// equation shown by another leaves the other's link alone.
TEST_F(LayoutDraw, DrawersAndEquationsUnhookEachOtherWithoutOwning) {
  CEqn& eqn = NewEquation(100);
  Lay(Row("ab"));
  RecordingDrawer shower;
  shower.m_Eqn = &eqn;
  eqn.m_Draw = &shower;
  {
    // The borrower points at the equation, but m_Draw still names `shower`, so the borrower's end
    // must not clear it.
    RecordingDrawer borrower;
    borrower.m_Eqn = &eqn;
    borrower.eq_draw_all(HRect{});
  }
  EXPECT_EQ(eqn.m_Draw, &shower);
  {
    // This drawer does take over m_Draw, so its end leaves null there; `shower` is not put back,
    // although its m_Eqn still points at the equation.
    RecordingDrawer replacement;
    replacement.m_Eqn = &eqn;
    eqn.m_Draw = &replacement;
  }
  EXPECT_EQ(eqn.m_Draw, nullptr);
  ASSERT_NE(eqn.m_Root, nullptr) << "the equation outlives its drawers";
  // Hooked up again because the replacement's end left m_Draw null. After the reset `eqn` refers
  // to a destroyed equation, so only the drawer's side is checked.
  eqn.m_Draw = &shower;
  eqn_.reset();
  EXPECT_EQ(shower.m_Eqn, nullptr);
}

// The drawer is never given an equation, so both the full and the incremental pass must return
// without recording an operation or setting m_HasBackground.
TEST_F(LayoutDraw, PassesWithoutRootDrawNothing) {
  RecordingDrawer d;
  d.eq_draw_all(HRect{});
  d.eq_draw(HRect{}, HRect{});
  EXPECT_TRUE(d.calls.empty());
  EXPECT_FALSE(d.m_HasBackground);
}

}  // namespace
