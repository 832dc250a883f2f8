// Editing speed on an equation of about a thousand nodes: one Backspace with
// its undo registration and relayout, and the relayout alone.
#include <benchmark/benchmark.h>

#include "editor/CEqEdit.h"
#include "editor/KeptNodes.h"
#include "model/EqBuild.h"
#include "model/EqCreate.h"
#include "model/EqTree.h"

namespace {

// Letter-and-fraction groups of seven nodes each.
constexpr int kGroups = 143;

CEq* Letter(char c) {
  CEq* ch = eq_create_node(EQCHAR_SINGLE, static_cast<unsigned short>(c));
  ch->m_Style = eq_first_char_style(EQCHAR_SINGLE, static_cast<unsigned short>(c));
  return ch;
}

// A row of kGroups groups "a b/c" and a last letter, with the caret after
// the node `fromEnd` places before the end.
CEqEdit* LargeEquation(int fromEnd) {
  auto* editor = new CEqEdit();
  CEq* row = eq_create_node(EQBOX_NORMAL);
  CEq* last = nullptr;
  auto append = [&](CEq* node) {
    if (last)
      eq_set_append(last, node);
    else
      eq_set_leaf(row, node);
    last = node;
  };
  for (int i = 0; i < kGroups; ++i) {
    append(Letter('a'));
    CEq* fraction = eq_make_vertical_fraction(EQVAR_hline);
    eq_set_leaf(fraction->m_Child, Letter('b'));
    eq_set_leaf(fraction->m_Child->m_Next, Letter('c'));
    append(fraction);
  }
  append(Letter('z'));
  editor->SetContent(row, 1);
  CEq* caretNode = last;
  for (int i = 0; i < fromEnd; ++i) caretNode = caretNode->m_Prev;
  editor->m_CurBox = row;
  editor->m_CurNode = caretNode;
  editor->ed_refresh_after_change();
  return editor;
}

// Backspace as the user presses it, undone outside the measurement.
void BM_BackspaceWithUndo(benchmark::State& state) {
  CEqEdit* editor = LargeEquation(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    editor->EBackDelete();
    state.PauseTiming();
    editor->m_ActionMgr.Undo();
    editor->ed_hide_caret();
    editor->m_BlockOn = 0;
    editor->m_CurNode = editor->m_BlockNode2;
    editor->ed_refresh_after_change();
    state.ResumeTiming();
  }
  delete editor;
}
BENCHMARK(BM_BackspaceWithUndo)->Arg(0)->Arg(2 * kGroups)->Unit(benchmark::kMicrosecond);

// The layout part of one Backspace: the row laid out again after the node
// before the caret left it.
void BM_BackspaceLayout(benchmark::State& state) {
  CEqEdit* editor = LargeEquation(static_cast<int>(state.range(0)));
  CEq* row = editor->m_Root;
  CEq* removed = editor->m_CurNode;
  for (auto _ : state) {
    state.PauseTiming();
    CEq* before = removed->m_Prev;
    ed_cut_run(row, before, removed, removed);
    editor->eq_reset_array(row);
    state.ResumeTiming();
    ed_mark_changed_at(*editor, row, before);
    editor->eq_calc(row);
    state.PauseTiming();
    ed_link_run(row, before, removed, removed);
    editor->eq_reset_array(row);
    ed_mark_restored(*editor, removed, removed);
    editor->eq_calc(row);
    state.ResumeTiming();
  }
  delete editor;
}
BENCHMARK(BM_BackspaceLayout)->Arg(0)->Arg(2 * kGroups)->Unit(benchmark::kMicrosecond);

}  // namespace
