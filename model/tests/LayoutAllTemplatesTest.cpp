// Every template kind lays out from a builder-made tree, between two letters,
// and its frame encloses its children.
#include "model/tests/LayoutTestSupport.h"

#include <functional>
#include <vector>

using namespace vorne::test;

namespace {

// Runs one layout test over a table that pairs each template kind with a function building it. For
// two rates the template is set between two letters and laid out, and its children are checked
// against its frame. Then a letter is typed into its first slot and another after it; following
// each edit, the incremental layout is recorded and compared with a full layout of the same tree.
struct Kind {
  EQTEMP kind;
  std::function<CEq*()> build;
};

// Linked by hand as template, box, letter. The letter means the first slot is already filled, so
// the later insertion goes behind it.
CEq* EquationTemplate() {
  CEq* t = eq_create_node(EQTEMP_equation, false);
  CEq* box = eq_create_node(EQBOX_NORMAL);
  eq_set_leaf(t, box);
  eq_set_leaf(box, Char('q'));
  return t;
}

// Functions are stored, not nodes, because each tree has to be built afresh after NewEquation,
// once per rate. The table is a local static, so it is ready whenever the suite registration below
// asks for it, whatever the order of static initialisation.
const std::vector<Kind>& Kinds() {
  // clang-format off
  static const std::vector<Kind> kinds = {
      {EQTEMP_left_right, [] { return eq_make_left_right(EQVAR_lparen, EQVAR_rparen); }},
      {EQTEMP_left, [] { return eq_make_left(EQVAR_lbrace); }},
      {EQTEMP_right, [] { return eq_make_right(EQVAR_rbrace); }},
      {EQTEMP_upper_horizontal, [] { return eq_make_upper_horizontal(EQVAR_overbrace, 469); }},
      {EQTEMP_lower_horizontal, [] { return eq_make_lower_horizontal(EQVAR_underbrace, 659); }},
      {EQTEMP_mid, [] { return eq_make_mid(EQVAR_vline); }},
      {EQTEMP_vertical_fraction, [] { return eq_make_vertical_fraction(EQVAR_hline); }},
      {EQTEMP_script_vertical_fraction, eq_make_script_vertical_fraction},
      {EQTEMP_diagonal_fraction, eq_make_diagonal_fraction},
      {EQTEMP_script_diagonal_fraction, eq_make_script_diagonal_fraction},
      {EQTEMP_slash_fraction, eq_make_slash_fraction},
      {EQTEMP_sqrt, eq_make_sqrt},
      {EQTEMP_root_of, eq_make_root_of},
      {EQTEMP_division, eq_make_division},
      {EQTEMP_division_quotient, eq_make_division_quotient},
      {EQTEMP_subscript_superscript, eq_make_subscript_superscript},
      {EQTEMP_subscript, eq_make_subscript},
      {EQTEMP_superscript, eq_make_superscript},
      {EQTEMP_lsubscript_lsuperscript, eq_make_lsubscript_lsuperscript},
      {EQTEMP_lsubscript, eq_make_lsubscript},
      {EQTEMP_lsuperscript, eq_make_lsuperscript},
      {EQTEMP_under_over_script, eq_make_under_over_script},
      {EQTEMP_under_script, eq_make_under_script},
      {EQTEMP_over_script, eq_make_over_script},
      {EQTEMP_op_sub_super, eq_make_op_sub_super},
      {EQTEMP_op_sub, eq_make_op_sub},
      {EQTEMP_op_super, eq_make_op_super},
      {EQTEMP_op_under_over, eq_make_op_under_over},
      {EQTEMP_op_under, eq_make_op_under},
      {EQTEMP_op_over, eq_make_op_over},
      {EQTEMP_int_box, [] { return eq_make_int_box(1, EQINTEGRAL_INT, 1); }},
      {EQTEMP_int_sub_box, [] { return eq_make_int_sub_box(0, EQINTEGRAL_OINT, 2); }},
      {EQTEMP_int_sub_super_box, [] { return eq_make_int_sub_super_box(0, EQINTEGRAL_OINT, 2); }},
      {EQTEMP_int_under_box, [] { return eq_make_int_under_box(0, EQINTEGRAL_OINT, 2); }},
      {EQTEMP_int_under_over_box, [] { return eq_make_int_under_over_box(1, EQINTEGRAL_INT, 1); }},
      {EQTEMP_op_box, [] { return eq_make_op_box(609, 1); }},
      {EQTEMP_op_sub_box, [] { return eq_make_op_sub_box(609, 1); }},
      {EQTEMP_op_sub_super_box, [] { return eq_make_op_sub_super_box(609, 1); }},
      {EQTEMP_op_under_box, [] { return eq_make_op_under_box(609, 1); }},
      {EQTEMP_op_under_over_box, [] { return eq_make_op_under_over_box(609, 1); }},
      {EQTEMP_longarrow_under_over, [] { return eq_make_longarrow_under_over_box(EQVAR_rightarrow); }},
      {EQTEMP_longarrow_under, [] { return eq_make_longarrow_under_box(EQVAR_leftarrow); }},
      {EQTEMP_longarrow_over, [] { return eq_make_longarrow_over_box(EQVAR_leftrightarrow); }},
      {EQTEMP_underarrow, [] { return eq_make_underarrow(EQVAR_leftarrow); }},
      {EQTEMP_overarrow, [] { return eq_make_overarrow(EQVAR_rightarrow); }},
      {EQTEMP_under, [] { return eq_make_under(EQVAR_underbrace, 659); }},
      {EQTEMP_over, [] { return eq_make_over(EQVAR_overparen, 478); }},
      {EQTEMP_matrix, [] { return eq_make_matrix(2, 2, EQALIGN_H{}, EQALIGN_V{}); }},
      {EQTEMP_left_accent, [] { return eq_make_temp_left_accent(5); }},
      {EQTEMP_upper_accent, [] { return eq_make_temp_upper_accent(3); }},
      {EQTEMP_right_accent, [] { return eq_make_temp_right_accent(6); }},
      {EQTEMP_equation, EquationTemplate},
      {EQTEMP_buildrel, eq_make_buildrel},
      {EQTEMP_wide, [] { return eq_make_wide(697); }},
      {EQTEMP_rdivision, eq_make_rdivision},
      {EQTEMP_rdivision_quotient, eq_make_rdivision_quotient},
      {EQTEMP_negate, [] { return eq_make_negate(EQVAR_slash); }},
      {EQTEMP_temp_box, [] { return eq_make_box(3); }},
      {EQTEMP_temp_slot_full, eq_make_slot_full},
      {EQTEMP_temp_slot_symbol, eq_make_slot_symbol},
      {EQTEMP_angle_division, [] { return eq_make_angle_division(EQVAR_angle_division_variable); }},
      {EQTEMP_rsqrt, eq_make_rsqrt},
      {EQTEMP_rroot_of, eq_make_rroot_of},
      {EQTEMP_centerarrow, [] { return eq_make_centerarrow(EQVAR_rightarrow); }},
  };
  // clang-format on
  return kinds;
}

// Walks parent first, then children in order, adding three entries per node: frame, bounds, and
// the baseline wrapped in a rectangle so that one vector holds all. Entry i belongs to node i / 3,
// so entry 7 is the bounds of the third node visited. The siblings of the starting node are not
// followed.
void Collect(const CEq* n, std::vector<HRect>& out) {
  out.push_back(n->m_Frame);
  out.push_back(n->m_Bounds);
  out.push_back(HRect{n->m_Baseline, 0, 0, 0});
  for (const CEq* c = n->m_Child; c != nullptr; c = c->m_Next) Collect(c, out);
}

class LayoutAllTemplates : public LayoutTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(LayoutAllTemplates, LaysOutAndEnclosesItsChildren) {
  for (short rate : {100, 300}) {
    NewEquation(rate);
    CEq* t = GetParam().build();
    ASSERT_NE(t, nullptr);
    // Catches a table row whose builder makes another kind than the one it is listed under.
    ASSERT_EQ(t->m_SubType, GetParam().kind);
    CEq* row = Row("a");
    eq_set_append(row->m_Child, t);
    // The row now reads a, template, b. The checks and edits below count on t->m_Next being this
    // b.
    eq_set_append(t, Char('b'));
    Lay(row);
    // Three flags are tested at once: after layout the node must be marked calculated, with
    // neither the added nor the recalculation mark left.
    EXPECT_EQ(t->m_Flags & (EQF_ADDED | EQF_CALCED | EQF_RECALC), EQF_CALCED);
    EXPECT_GE(t->m_Frame.right - t->m_Frame.left, 0);
    // Children are compared with the width and height, not with the template's own edges, because
    // their frames are measured from its corner. With a template from 40 to 100, a child may reach
    // 60 at most.
    const int w = t->m_Frame.right - t->m_Frame.left;
    const int h = t->m_Frame.bottom - t->m_Frame.top;
    for (CEq* c = t->m_Child; c != nullptr; c = c->m_Next) {
      EXPECT_LE(c->m_Frame.right, w) << "kind " << GetParam().kind << " @" << rate;
      EXPECT_LE(c->m_Frame.bottom, h) << "kind " << GetParam().kind << " @" << rate;
      EXPECT_GE(c->m_Frame.left, 0) << "kind " << GetParam().kind << " @" << rate;
    }
    // The letter after the template starts at or after the template's left edge.
    EXPECT_GE(t->m_Next->m_Frame.left, t->m_Frame.left);

    // Typing inside the first slot, then after the template: the incremental
    // pass gives what a full pass gives.
    // Each edit is linked, marked and laid out on its own, as the editor does.
    const auto insertInFirstSlot = [&]() -> CEq* {
      // Some kinds may not start with a box; null then makes the loop below skip this step for
      // them.
      if (t->m_Child == nullptr || t->m_Child->m_Type != EQ_BOX) return nullptr;
      CEq* k = Char('k');
      // A filled slot takes the letter after its last node, an empty one takes it as its first
      // content, so both ways of linking are covered.
      if (t->m_Child->m_Child != nullptr) {
        CEq* last = t->m_Child->m_Child;
        while (last->m_Next != nullptr) last = last->m_Next;
        eq_set_append(last, k);
      } else {
        eq_set_leaf(t->m_Child, k);
      }
      return k;
    };
    const auto appendAfter = [&]() -> CEq* {
      CEq* c = Char('c');
      eq_set_append(t->m_Next, c);
      return c;
    };
    // The steps share one tree: the second edit starts from the full layout that ended the first,
    // with the k still in place.
    for (int step = 0; step < 2; ++step) {
      CEq* e = step == 0 ? insertInFirstSlot() : appendAfter();
      if (e == nullptr) continue;
      eqn_->eq_reset_all_array(row);
      // Just the inserted node is named, and it is already linked by now. The incremental pass has
      // to work out from there which other nodes change size or move.
      eqn_->set_recalc_flag(e);
      eqn_->eq_calc(row);
      // Copied before the full pass, which writes its results into the same nodes.
      std::vector<HRect> inc;
      Collect(row, inc);
      // Every node is made to look new and not yet calculated, so the full pass cannot keep
      // anything the incremental one worked out.
      CEqn::eq_set_all_flag(row, EQF_NEW, 1);
      CEqn::eq_set_all_flag(row, EQF_CALCED | EQF_DRAWN, 0);
      eqn_->eq_calc_all(row);
      std::vector<HRect> full;
      Collect(row, full);
      // Stops here if the counts differ, since the loop indexes both vectors by the size of the
      // first.
      ASSERT_EQ(inc.size(), full.size());
      for (size_t i = 0; i < inc.size(); ++i)
        EXPECT_EQ(inc[i], full[i]) << "kind " << GetParam().kind << " @" << rate << " node " << i << " step " << step;
    }
  }
}

// The suffix is the numeric value of the kind, giving names such as kind12. Test names must be
// unique within a suite, so a kind may appear in the table only once.
INSTANTIATE_TEST_SUITE_P(EveryKind, LayoutAllTemplates, ::testing::ValuesIn(Kinds()),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                           return "kind" + std::to_string(static_cast<int>(info.param.kind));
                         });

// A new kind needs a row in the table and a higher count here. As the names above rule out
// repeated kinds, 64 rows means 64 different kinds.
TEST(LayoutAllTemplatesTable, CoversAll64Kinds) { EXPECT_EQ(Kinds().size(), 64u); }

}  // namespace
