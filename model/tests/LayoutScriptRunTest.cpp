// Runs of scripts on one base: every script of the run is placed on that
// base, and laying out a run costs a bounded amount of base search per
// script however long the run is, in a full layout and after an edit.
#include "model/layout/ScriptBaseMemo.h"
#include "model/tests/LayoutTestSupport.h"

#include <string>
#include <vector>

using namespace vorne::test;

namespace {

using MakeScript = CEq* (*)();

struct ScriptRun {
  const char* name;
  MakeScript make;
  bool before;  // scripts on the left stand before their base
};

const ScriptRun kRuns[] = {
    {"superscripts", eq_make_superscript, false},           {"subscripts", eq_make_subscript, false},
    {"both scripts", eq_make_subscript_superscript, false}, {"left superscripts", eq_make_lsuperscript, true},
    {"left subscripts", eq_make_lsubscript, true},          {"left scripts", eq_make_lsubscript_lsuperscript, true},
};

// A row of `count` scripts of one kind on the letter x, each script's slots
// holding one letter; the scripts in row order.
CEq* RowOfScripts(const ScriptRun& run, int count, std::vector<CEq*>& scripts) {
  CEq* row = Row("x");
  CEq* base = row->m_Child;
  CEq* last = base;
  for (int i = 0; i < count; ++i) {
    CEq* script = run.make();
    for (CEq* slot = script->m_Child; slot != nullptr; slot = slot->m_Next) eq_set_leaf(slot, Char('a'));
    if (run.before && i == 0) {
      eq_set_insert_prev(base, script);
    } else if (run.before) {
      eq_set_insert_next(scripts.back(), script);
    } else {
      eq_set_append(last, script);
      last = script;
    }
    scripts.push_back(script);
  }
  return row;
}

// The height at which a script's first slot stands, against its row.
int SlotTop(const CEq* script) { return script->m_Frame.top + script->m_Child->m_Frame.top; }

class LayoutScriptRun : public LayoutTest {};

TEST_F(LayoutScriptRun, EveryScriptOfARunStandsOnTheOneBase) {
  for (const ScriptRun& run : kRuns) {
    NewEquation(100);
    std::vector<CEq*> alone;
    const int aloneTop = [&] {
      Lay(RowOfScripts(run, 1, alone));
      return SlotTop(alone.front());
    }();
    NewEquation(100);
    std::vector<CEq*> scripts;
    Lay(RowOfScripts(run, 6, scripts));
    for (std::size_t i = 0; i < scripts.size(); ++i)
      EXPECT_EQ(SlotTop(scripts[i]), aloneTop) << run.name << " script " << i;
  }
}

// The picture that took minutes to open carried a row of 36,000 scripts.
constexpr int kLongRun = 36000;
// Each script looks at its neighbour, and records the scripts it passed:
// a few steps a script, whatever the run's length.
constexpr std::uint64_t kSearchStepsPerScript = 4;

TEST_F(LayoutScriptRun, ALongRunCostsAFewSearchStepsPerScript) {
  for (const ScriptRun& run : kRuns) {
    NewEquation(100);
    std::vector<CEq*> scripts;
    CEq* row = RowOfScripts(run, kLongRun, scripts);
    const std::uint64_t before = vorne::layout::ScriptBaseSearchSteps();
    Lay(row);
    EXPECT_LE(vorne::layout::ScriptBaseSearchSteps() - before, kSearchStepsPerScript * kLongRun) << run.name;

    // Changing the base lays every script of the run out again.
    CEq* base = run.before ? scripts.back()->m_Next : row->m_Child;
    base->m_Code = 'y';
    eqn_->set_recalc_flag(base);
    const std::uint64_t beforeEdit = vorne::layout::ScriptBaseSearchSteps();
    eqn_->eq_calc(row);
    EXPECT_LE(vorne::layout::ScriptBaseSearchSteps() - beforeEdit, kSearchStepsPerScript * kLongRun) << run.name;
    EXPECT_EQ(SlotTop(scripts.back()), SlotTop(scripts.front())) << run.name;
  }
}

// The memo tells a script recorded without a base from one never recorded,
// and keeps every answer while it grows, a later answer replacing an earlier.
TEST(ScriptBaseMemoTable, KeepsEveryAnswerAsItGrows) {
  constexpr int kScripts = 1000;
  std::vector<CEq> nodes(kScripts + 1);
  CEq* base = &nodes.back();
  vorne::layout::ScriptBaseMemo memo;
  CEq* found = base;
  EXPECT_FALSE(memo.Find(&nodes[0], found));
  for (int i = 0; i < kScripts; ++i) memo.Record(&nodes[i], i % 2 == 0 ? base : nullptr);
  memo.Record(&nodes[0], nullptr);
  for (int i = 0; i < kScripts; ++i) {
    found = &nodes[i];
    ASSERT_TRUE(memo.Find(&nodes[i], found)) << i;
    EXPECT_EQ(found, i % 2 == 0 && i != 0 ? base : nullptr) << i;
  }
  EXPECT_FALSE(memo.Find(base, found));
}

}  // namespace
