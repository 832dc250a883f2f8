#pragma once
// What the last placement of a row left of its children, run by run: how
// many children each run of neighbours holds and what they reach together.
// A keystroke on a long row changes the children of one or two runs; the
// placement reads those children and takes the other runs' extents as they
// were, those behind the change moved across by as much as it moved them.
#include "model/layout/RowExtent.h"

#include <cstdint>
#include <vector>

struct RowRunSummary {
  struct Run {
    std::uint32_t count = 0;
    vorne::layout::RowExtent extent;
    // The run's first child, only compared: where an edit's placement starts
    // from the index, it tells that the index counts the children before it
    // as the runs do.
    const CEq* first = nullptr;
  };
  std::vector<Run> runs;
  std::uint32_t children = 0;  // the runs' counts together
  std::int32_t baseline = 0;   // the row baseline every child was aligned to
  // Where the last layout of the row found its first changed child in the
  // index, -1 when it did not: the next keystroke mostly starts a few slots
  // from there, and the layout looks there before it searches the index.
  std::int32_t lastChangeSlot = -1;
};

namespace vorne::layout {

// Children in one run: a keystroke reads up to two runs, and a long row's
// extent is put together from a run per this many children.
constexpr std::uint32_t kRowRunChildren = 64;
// Rows shorter than this keep no runs: they are read whole as fast as their
// runs would be, and most rows are short.
constexpr std::uint32_t kRowRunsFrom = 4 * kRowRunChildren;

// Collects children in row order into runs of `kRowRunChildren`.
class RowRunBuilder {
 public:
  explicit RowRunBuilder(std::vector<RowRunSummary::Run>& out) : out_(out) {}

  void Add(const CEq* child) {
    if (out_.empty() || out_.back().count == kRowRunChildren) out_.emplace_back().first = child;
    RowRunSummary::Run& run = out_.back();
    run.extent.Add(child);
    ++run.count;
  }

 private:
  std::vector<RowRunSummary::Run>& out_;
};

// The extent of two runs side by side.
inline void Join(RowExtent& into, const RowExtent& other) {
  if (other.empty) return;
  if (into.empty) {
    into = other;
    return;
  }
  Unite(into.ink, other.ink);
  into.maxBaseline = std::max(into.maxBaseline, other.maxBaseline);
  into.maxBottom = std::max(into.maxBottom, other.maxBottom);
}

}  // namespace vorne::layout
