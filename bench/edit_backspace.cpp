// Editing speed on long rows: one typed character and one Backspace as the
// user presses them (the action with its undo registration and relayout), in
// the middle of a row and at its end, on rows of a thousand and ten thousand
// nodes. Each keystroke is undone outside the measured time.
#include <benchmark/benchmark.h>

#include <chrono>

#include "model/tests/LongRow.h"
#include "editor/CEqEdit.h"

namespace {

enum Place : int64_t { kMiddle = 0, kEnd = 1 };

using Clock = std::chrono::steady_clock;

// An editor holding a long row, with the caret after the letter in the
// middle or after the last node.
CEqEdit* LongEquation(const benchmark::State& state) {
  const int children = static_cast<int>(state.range(0));
  auto* editor = new CEqEdit();
  CEq* row = long_row::Build(children);
  editor->SetContent(row, 1);
  editor->m_CalcViewRate = editor->m_ViewRate;
  editor->m_CurBox = row;
  editor->m_CurNode =
      long_row::ChildAt(row, state.range(1) == kMiddle ? long_row::MiddleLetter(children) + 1 : children - 1);
  editor->ed_refresh_after_change();
  return editor;
}

// Undoes the last keystroke and puts the caret back where it was.
void UndoKeystroke(CEqEdit* editor, CEq* caretNode) {
  editor->m_ActionMgr.Undo();
  editor->ed_hide_caret();
  editor->m_BlockOn = 0;
  editor->m_CurBox = editor->m_Root;
  editor->m_CurNode = caretNode;
  editor->ed_refresh_after_change();
  editor->m_ActionMgr.m_MergeNext = 0;
}

void BM_TypeWithUndo(benchmark::State& state) {
  CEqEdit* editor = LongEquation(state);
  CEq* caretNode = editor->m_CurNode;
  for (auto _ : state) {
    const auto start = Clock::now();
    editor->EChar('z');
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    UndoKeystroke(editor, caretNode);
  }
  delete editor;
}

void BM_BackspaceWithUndo(benchmark::State& state) {
  CEqEdit* editor = LongEquation(state);
  CEq* caretNode = editor->m_CurNode;
  for (auto _ : state) {
    const auto start = Clock::now();
    editor->EBackDelete();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    UndoKeystroke(editor, caretNode);
  }
  delete editor;
}

void KeystrokeArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"nodes", "at_end"});
  for (int64_t children : {1000, 10000})
    for (int64_t place : {kMiddle, kEnd}) b->Args({children, place});
  b->UseManualTime()->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_TypeWithUndo)->Apply(KeystrokeArgs);
BENCHMARK(BM_BackspaceWithUndo)->Apply(KeystrokeArgs);

}  // namespace
