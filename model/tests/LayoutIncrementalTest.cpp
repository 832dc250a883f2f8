// Incremental layout must give exactly what a full layout gives.
#include "model/tests/LayoutTestSupport.h"

#include <string>
#include <vector>

using namespace vorne::test;

namespace {

struct Snapshot {
  std::vector<HRect> frames, bounds;
  std::vector<int> baselines;
};

void Collect(const CEq* n, Snapshot& s) {
  s.frames.push_back(n->m_Frame);
  s.bounds.push_back(n->m_Bounds);
  s.baselines.push_back(n->m_Baseline);
  for (const CEq* c = n->m_Child; c != nullptr; c = c->m_Next) Collect(c, s);
}

Snapshot Take(const CEq* root) {
  Snapshot s;
  Collect(root, s);
  return s;
}

class LayoutIncremental : public LayoutTest {
 protected:
  // Lays the whole tree out again from scratch and returns its geometry.
  Snapshot FullRelayout(CEq* root) {
    CEqn::eq_set_all_flag(root, EQF_NEW, 1);
    CEqn::eq_set_all_flag(root, EQF_CALCED | EQF_DRAWN, 0);
    eqn_->eq_calc_all(root);
    return Take(root);
  }
  void ExpectSame(CEq* root, const std::string& what) {
    const Snapshot inc = Take(root);
    const Snapshot full = FullRelayout(root);
    ASSERT_EQ(inc.frames.size(), full.frames.size()) << what;
    for (size_t i = 0; i < inc.frames.size(); ++i) {
      EXPECT_EQ(inc.frames[i], full.frames[i]) << what << " node " << i;
      EXPECT_EQ(inc.bounds[i], full.bounds[i]) << what << " node " << i;
      EXPECT_EQ(inc.baselines[i], full.baselines[i]) << what << " node " << i;
    }
  }
};

TEST_F(LayoutIncremental, AppendingAndRemovingCharactersMatchesFullLayout) {
  const std::string text = "x+1=(2a)-y,7";
  for (short rate : {100, 300}) {
    NewEquation(rate);
    CEq* root = Lay(Row("x"));
    for (size_t i = 1; i < text.size(); ++i) {
      CEq* last = root->m_Child;
      while (last->m_Next != nullptr) last = last->m_Next;
      CEq* ch = Char(text[i]);
      ch->m_Style = eq_first_char_style(EQCHAR_SINGLE, static_cast<unsigned char>(text[i]));
      eq_set_append(last, ch);
      eqn_->eq_reset_array(root);
      eqn_->set_recalc_flag(ch);
      eqn_->eq_calc(root);
      ExpectSame(root, "append " + text.substr(0, i + 1) + " @" + std::to_string(rate));
    }
    while (root->m_Child != nullptr && root->m_Child->m_Next != nullptr) {
      CEq* last = root->m_Child;
      while (last->m_Next != nullptr) last = last->m_Next;
      CEq* prev = last->m_Prev;
      eq_delete(last);
      eqn_->eq_reset_array(root);
      eqn_->set_recalc_flag(prev);
      eqn_->eq_calc(root);
      ExpectSame(root, "remove @" + std::to_string(rate));
    }
  }
}

TEST_F(LayoutIncremental, ChangedViewRateForcesAFullPass) {
  NewEquation(100);
  CEq* root = Lay(Row("ab"));
  const int narrow = root->m_Frame.right;
  eqn_->m_ViewRate = 300;  // not drawn since: the calc rate is still 100
  eqn_->eq_calc(root);
  EXPECT_GT(root->m_Frame.right, 2 * narrow);
}

TEST_F(LayoutIncremental, FlagsAfterMarking) {
  NewEquation(100);
  CEq* root = Lay(Row("ab"));
  CEqn::eq_set_all_flag(root, EQF_CALCED | EQF_DRAWN, 0);
  for (CEq* c = root->m_Child; c != nullptr; c = c->m_Next) EXPECT_NE(c->m_Flags & EQF_RECALC, 0u);
  EXPECT_NE(root->m_Flags & EQF_RECALC, 0u);
}

}  // namespace

namespace {

// Scripts on a template base, and templates in the row: typing after them
// still gives the full layout's geometry.
TEST_F(LayoutIncremental, TypingAfterScriptsOnTemplateBases) {
  for (int mode : {0, 2}) {
    NewEquation(300);
    CEq* root = Row("a");
    CEq* fence = eq_make_left_right(EQVAR_lparen, EQVAR_rparen);
    eq_set_append(root->m_Child, fence);
    eq_set_leaf(fence->m_Child, Char('y'));
    CEq* sub = eq_make_subscript();
    sub->GetTemplateInfo()->m_Param.m_Align = mode;
    eq_set_append(fence, sub);
    eqn_->eq_reset_all_array(root);
    Lay(root);
    CEq* last = sub;
    for (char c : std::string("+b")) {
      CEq* ch = Char(c);
      eq_set_append(last, ch);
      eqn_->eq_reset_array(root);
      eqn_->set_recalc_flag(ch);
      eqn_->eq_calc(root);
      ExpectSame(root, std::string("after scripts, mode ") + std::to_string(mode));
      last = ch;
    }
  }
}

}  // namespace

namespace {

// Editing inside a script whose base keeps its place in the row: the base's
// position in the row must not leak into the script's placement.
TEST_F(LayoutIncremental, EditingInsideAScriptOnAPlacedBase) {
  for (int mode : {0, 1, 2}) {
    NewEquation(300);
    CEq* root = Row("a");
    CEq* fence = eq_make_left_right(EQVAR_lparen, EQVAR_rparen);
    eq_set_append(root->m_Child, fence);
    CEq* frac = eq_make_vertical_fraction(EQVAR_hline);  // a tall content puts the fence low in the row
    eq_set_leaf(fence->m_Child, frac);
    eq_set_leaf(frac->m_Child, Char('y'));
    eq_set_leaf(frac->m_Child->m_Next, Char('z'));
    CEq* sub = eq_make_subscript();
    sub->GetTemplateInfo()->m_Param.m_Align = mode;
    eq_set_append(fence, sub);
    CEq* tall = eq_make_vertical_fraction(EQVAR_hline);  // something taller than the fence later in the row
    eq_set_append(sub, tall);
    CEq* inner = eq_make_vertical_fraction(EQVAR_hline);
    eq_set_leaf(tall->m_Child->m_Next, inner);  // a numerator two levels high
    CEq* inner2 = eq_make_vertical_fraction(EQVAR_hline);
    eq_set_leaf(inner->m_Child->m_Next, inner2);
    eqn_->eq_reset_all_array(root);
    Lay(root);
    ASSERT_GT(fence->m_Frame.top, 0);
    CEq* ch = Char('k');
    eq_set_leaf(sub->m_Child, ch);
    eqn_->eq_reset_all_array(root);
    eqn_->set_recalc_flag(ch);
    eqn_->eq_calc(root);
    ExpectSame(root, "inside the script, mode " + std::to_string(mode));
  }
}

}  // namespace
