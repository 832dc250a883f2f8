// Layout speed: a full layout of a set of typical equations built in code,
// the incremental layout after one appended character, and the relayout of
// one keystroke on rows of a thousand and ten thousand nodes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "model/tests/LongRow.h"
#include "editor/KeptNodes.h"
#include "model/CEqPref.h"
#include "model/CEqn.h"
#include "model/EqBuild.h"
#include "model/EqCreate.h"
#include "model/EqTree.h"

namespace {

// The character passes through unsigned char, so a code above 127 is not sign-extended where plain
// char is signed: 0xE9 gives 0x00E9 and not 0xFFE9. The style is looked up from that same code.
CEq* Char(char c) {
  CEq* ch = eq_create_node(EQCHAR_SINGLE, static_cast<unsigned short>(static_cast<unsigned char>(c)));
  ch->m_Style = eq_first_char_style(EQCHAR_SINGLE, static_cast<unsigned char>(c));
  return ch;
}

// Links one node per character behind last and returns the new end of the chain, so that a caller
// can go on from there. A null last means the box is still empty: the first character then becomes
// its leaf, and box is not used after that. Empty text returns last unchanged, null included.
CEq* AppendText(CEq* box, CEq* last, const std::string& text) {
  for (char c : text) {
    CEq* ch = Char(c);
    if (last != nullptr)
      eq_set_append(last, ch);
    else
      eq_set_leaf(box, ch);
    last = ch;
  }
  return last;
}

// Typical rows: plain text with operators, scripts, and a long row.
std::vector<CEq*> TypicalEquations() {
  std::vector<CEq*> out;
  CEq* a = eq_create_node(EQBOX_NORMAL);
  AppendText(a, nullptr, "a+b=c");
  out.push_back(a);

  CEq* b = eq_create_node(EQBOX_NORMAL);
  CEq* last = AppendText(b, nullptr, "x");
  CEq* scripts = eq_make_subscript_superscript();
  // The scripts node is a sibling of the x, and the text goes on behind it: x, scripts, +, y, -,
  // 1. Its own slots get no text.
  eq_set_append(last, scripts);
  AppendText(b, scripts, "+y-1");
  out.push_back(b);

  CEq* c = eq_create_node(EQBOX_NORMAL);
  AppendText(c, nullptr, "f(x)=3x-2y+(a,b)-[c;d]<=100,000");
  out.push_back(c);

  // A fraction under a root inside parentheses, then a sum with limits.
  CEq* d = eq_create_node(EQBOX_NORMAL);
  // Each construct is linked into the row or slot above it before its own slots are filled.
  // m_Child is the first slot and m_Next of a slot the one beside it, so the fraction holds 2a in
  // the first and -b+1 in the second.
  CEq* fence = eq_make_left_right(EQVAR_lparen, EQVAR_rparen);
  eq_set_leaf(d, fence);
  CEq* root = eq_make_sqrt();
  eq_set_leaf(fence->m_Child, root);
  CEq* frac = eq_make_vertical_fraction(EQVAR_hline);
  eq_set_leaf(root->m_Child, frac);
  AppendText(frac->m_Child, nullptr, "2a");
  AppendText(frac->m_Child->m_Next, nullptr, "-b+1");
  CEq* sum = eq_make_op_under_over_box(609, 1);
  eq_set_append(fence, sum);
  AppendText(sum->m_Child, nullptr, "x");
  out.push_back(d);

  // A 3 x 3 matrix.
  CEq* m = eq_create_node(EQBOX_NORMAL);
  CEq* matrix = eq_make_matrix(3, 3, EQALIGN_H{}, EQALIGN_V{});
  eq_set_leaf(m, matrix);
  // The matrix's children are columns and a column's children are its cells, so the two loops put
  // "a1" into all nine cells.
  for (CEq* col = matrix->m_Child; col != nullptr; col = col->m_Next)
    for (CEq* cell = col->m_Child; cell != nullptr; cell = cell->m_Next) AppendText(cell, nullptr, "a1");
  out.push_back(m);
  return out;
}

// Puts the shared preferences and tables back to their defaults. It has to run before the nodes
// and the CEqn of a benchmark are made, so that no row depends on what ran earlier in the process.
struct Setup {
  Setup() {
    CEqPref::ResetModelDefaults();
    CEqn::eq_reset_process_tables();
    CEqn::eq_set_factory_defaults();
  }
};

void BM_FullLayout(benchmark::State& state) {
  Setup setup;
  std::vector<std::unique_ptr<CEqn>> eqns;
  for (CEq* root : TypicalEquations()) {
    eqns.push_back(std::make_unique<CEqn>());
    eqns.back()->SetContent(root, 1);
  }
  for (auto _ : state) {
    for (auto& e : eqns) {
      // The flags are set back over the whole tree in each pass; otherwise eq_calc_all would meet
      // nodes still marked as calculated by the pass before. This marking is part of the measured
      // time.
      CEqn::eq_set_all_flag(e->m_Root, EQF_NEW, 1);
      CEqn::eq_set_all_flag(e->m_Root, EQF_CALCED | EQF_DRAWN, 0);
      e->eq_calc_all(e->m_Root);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(eqns.size()));
  // The count is divided by the elapsed time and then inverted, which gives seconds per equation.
  // With five equations, 1,000 passes in 0.01 s are 5,000 / 0.01 = 500,000 a second, so 2
  // microseconds each.
  state.counters["ns_per_equation"] = benchmark::Counter(static_cast<double>(state.iterations() * eqns.size()),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FullLayout);

void BM_IncrementalAppend(benchmark::State& state) {
  Setup setup;
  CEqn e;
  CEq* root = eq_create_node(EQBOX_NORMAL);
  AppendText(root, nullptr, "f(x)=3x-2y+(a,b)-[c;d]<=100");
  e.SetContent(root, 1);
  e.m_CalcViewRate = e.m_ViewRate;
  for (auto _ : state) {
    // The walk to the end is measured too. It has the same length in every pass, because the added
    // character is taken out again below: the row always starts at 27 characters.
    CEq* last = root->m_Child;
    while (last->m_Next != nullptr) last = last->m_Next;
    CEq* ch = Char('z');
    eq_set_append(last, ch);
    e.set_recalc_flag(ch);
    e.eq_calc(root);
    state.PauseTiming();
    // With the clock stopped, the character is deleted and the row laid out again, so the next
    // pass starts from a finished layout. The mark goes on last, since ch no longer exists.
    eq_delete(ch);
    e.set_recalc_flag(last);
    e.eq_calc(root);
    state.ResumeTiming();
  }
  state.counters["ns_per_equation"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IncrementalAppend);

}  // namespace

// Keystroke relayout on a long row: what the editor does after a character
// is typed or removed (marking the change, then the incremental layout), in
// the middle of the row or at its end. The change is undone outside the
// measured time.
namespace {

// Second argument of the keystroke benchmarks, shown in their names as at_end 0 or 1.
enum Place : int64_t { kMiddle = 0, kEnd = 1 };

struct KeystrokeRow {
  // Members are built in the order they are declared: setup first, so that the defaults stand
  // before eqn and the row's nodes are made.
  Setup setup;
  CEqn eqn;
  CEq* row;
  explicit KeystrokeRow(int children) : row(long_row::Build(children)) {
    eqn.SetContent(row, 1);
    eqn.m_CalcViewRate = eqn.m_ViewRate;
  }
  // Picks the node the keystroke works on from the benchmark's two arguments, the row's length and
  // the Place. At the end of a row of 1,000 that is child 999, as children count from 0.
  CEq* At(const benchmark::State& state) {
    const int children = static_cast<int>(state.range(0));
    return long_row::ChildAt(row, state.range(1) == kMiddle ? long_row::MiddleLetter(children) : children - 1);
  }
};

using Clock = std::chrono::steady_clock;

void BM_KeystrokeType(benchmark::State& state) {
  KeystrokeRow r(static_cast<int>(state.range(0)));
  CEq* before = r.At(state);
  for (auto _ : state) {
    // Made before the clock starts, so that creating the node is not counted, only linking it,
    // marking the change and the layout.
    CEq* ch = long_row::Letter('z');
    const auto start = Clock::now();
    eq_set_insert_next(before, ch);
    r.eqn.set_recalc_flag(ch);
    r.eqn.eq_calc(r.row);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    // Undoes the insertion after the time has been taken. The node is freed only once it is cut
    // out and the row laid out without it; before stays in place, so every pass inserts at the
    // same spot.
    ed_cut_run(r.row, before, ch, ch);
    ed_mark_changed_at(r.eqn, r.row, before);
    r.eqn.eq_calc(r.row);
    ed_free_detached(ch);
  }
}

void BM_KeystrokeBackspace(benchmark::State& state) {
  KeystrokeRow r(static_cast<int>(state.range(0)));
  CEq* removed = r.At(state);
  for (auto _ : state) {
    // Read before the cut, while removed is still linked; the same neighbour is needed to mark the
    // change and to link the node back in.
    CEq* before = removed->m_Prev;
    const auto start = Clock::now();
    ed_cut_run(r.row, before, removed, removed);
    ed_mark_changed_at(r.eqn, r.row, before);
    r.eqn.eq_calc(r.row);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    // The node that was cut goes back into its old place instead of a new one, so removed stays
    // valid for the next pass. The layout that follows is outside the measured time.
    ed_link_run(r.row, before, removed, removed);
    ed_mark_restored(r.eqn, removed, removed);
    r.eqn.eq_calc(r.row);
  }
}

// Gives four rows per benchmark, two lengths by two places. The order of the arguments must match
// At, which reads the length from range(0) and the place from range(1). Manual time makes the
// report use what SetIterationTime was given, leaving out the undo steps.
void KeystrokeArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"nodes", "at_end"});
  for (int64_t children : {1000, 10000})
    for (int64_t place : {kMiddle, kEnd}) b->Args({children, place});
  b->UseManualTime()->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_KeystrokeType)->Apply(KeystrokeArgs);
BENCHMARK(BM_KeystrokeBackspace)->Apply(KeystrokeArgs);

}  // namespace
