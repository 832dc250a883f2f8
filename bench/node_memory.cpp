// The equation tree's own cost: heap bytes per node of a long row (letters,
// operators and fractions, as typed) once built and indexed, and the time to
// build and free such a row. ("heap_bytes_per_node" counts what the allocator
// hands out, not the pictures or tables of a layout.)
#include <benchmark/benchmark.h>

#include <malloc.h>

#include "bench/LongRow.h"
#include "model/CEqn.h"

namespace {

std::size_t HeapInUse() { return mallinfo2().uordblks; }

int NodesOf(CEq* node) {
  int count = 0;
  for (; node; node = node->m_Next) count += 1 + NodesOf(node->m_Child);
  return count;
}

void BuildAndFreeRow(benchmark::State& state) {
  const int children = static_cast<int>(state.range(0));
  CEqn eqn;
  double bytesPerNode = 0;
  for (auto _ : state) {
    const std::size_t before = HeapInUse();
    CEq* row = long_row::Build(children);
    eqn.eq_reset_all_array(row);
    state.PauseTiming();
    bytesPerNode = static_cast<double>(HeapInUse() - before) / NodesOf(row);
    state.ResumeTiming();
    eq_dispose_all(row);
  }
  state.counters["heap_bytes_per_node"] = bytesPerNode;
  state.SetItemsProcessed(state.iterations() * children);
}
BENCHMARK(BuildAndFreeRow)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
