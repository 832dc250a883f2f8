// Rows: a box's children side by side on one baseline, laid out in full or,
// after an edit, from the child before the first changed one, the children
// after the change only moving; and the equation template, a plain wrapper
// around one row.
#include "model/CEqn.h"
#include "model/layout/ChildWalk.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/LayoutMath.h"
#include "model/layout/ModelAccess.h"
#include "model/layout/RowExtent.h"
#include "model/layout/RowPlacement.h"
#include "model/layout/RowRuns.h"

#include <algorithm>
#include <memory>
#include <vector>

using namespace vorne::layout;

namespace {

// Positions this far from 0 may have been cut at the 32-bit range: their
// difference is then not the advance that placed them.
constexpr std::int32_t kTrustedPositionLimit = 1 << 29;

bool IsTrustedPosition(std::int32_t x) { return x > -kTrustedPositionLimit && x < kTrustedPositionLimit; }

// How many slots ahead of the child it moves the move behind an edit asks
// for a child's frame: about as many as the memory serves at once.
constexpr std::int64_t kMoveAhead = 8;

// How many children with width on each side an advance rule reads: the
// neighbour, and the one beyond it for whether the neighbour is the first or
// last with width.
constexpr int kNeighboursRead = 2;

// Whether the child's advance is still the one its last placement gave it:
// the child, the two children with width before it (or all up to the row's
// start) and the two after it (or all up to the row's end), with the
// widthless ones between, are unchanged. Every edit marks a node at each
// link it changes, so these are the neighbours the child had, and no advance
// rule looks further.
bool KeepsItsAdvance(const CEq* child) {
  if (!IsClean(child->m_Flags) || child->m_Next == nullptr) return false;
  int withWidth = 0;
  for (const CEq* p = child->m_Prev; p != nullptr && withWidth < kNeighboursRead; p = p->m_Prev) {
    if (!IsClean(p->m_Flags)) return false;
    if (!HasNoWidth(p->m_Type)) ++withWidth;
  }
  withWidth = 0;
  for (const CEq* n = child->m_Next; n != nullptr && withWidth < kNeighboursRead; n = n->m_Next) {
    if (!IsClean(n->m_Flags)) return false;
    if (!HasNoWidth(n->m_Type)) ++withWidth;
  }
  return true;
}

void MoveToX(CEq* n, std::int32_t x) {
  const std::int32_t w = n->m_Frame.right - n->m_Frame.left;
  n->m_Frame.left = x;
  n->m_Frame.right = SatAdd(x, w);
}

void AlignTo(CEq* n, std::int32_t d) {
  const std::int32_t h = n->m_Frame.bottom - n->m_Frame.top;
  n->m_Frame.top = SatAdd(d, -n->m_Baseline);
  n->m_Frame.bottom = SatAdd(n->m_Frame.top, h);
}

bool SitsOn(const CEq* n, std::int32_t baseline) { return n->m_Frame.top == SatAdd(baseline, -n->m_Baseline); }

// Where a row's children end, the baseline they sit on and their extent.
struct RowPlacement {
  std::int32_t end = 0;
  std::int32_t baseline = 0;
  RowExtent extent;
  // A child after the last one the driver read had changed, or the index
  // no longer matched the links there: the placement is not finished.
  bool changedPastWalk = false;
};

// Where the placement after an edit stands in the row: whether it has passed
// the first changed child and the last, and how many children with width
// since. Two children with width past both, every further child and its
// neighbours whose advances read each other are unchanged: the children
// from there on keep their advances without being asked one by one.
class ChangeWindow {
 public:
  ChangeWindow(RowChange change, const CEq* start)
      : start_(start), known_(change.known), last_(change.lastChanged), passedLast_(last_ == nullptr) {}

  // Whether every child from the next one on keeps its advance.
  bool Behind() const { return behind_; }

  void Passed(const CEq* child) {
    if (behind_ || !known_) return;
    passedStart_ = passedStart_ || child == start_;
    passedLast_ = passedLast_ || child == last_;
    if (!passedStart_ || !passedLast_) return;
    if (counting_ && !HasNoWidth(child->m_Type)) ++withWidth_;
    counting_ = true;
    behind_ = withWidth_ >= kNeighboursRead;
  }

 private:
  const CEq* start_;
  bool known_;       // false: every child is asked
  const CEq* last_;  // null: none changed from the start on
  bool passedStart_ = false;
  bool passedLast_ = false;
  bool counting_ = false;
  int withWidth_ = 0;
  bool behind_ = false;
};

// The runs of a long row's placement: kept for rows long enough that reading
// their runs instead of their children pays; a short row is read whole.
RowRunSummary* KeptRunsOf(CEq* box) {
  CEqChildIndex* index = box->FindChildIndex();
  if (index == nullptr) return nullptr;
  if (index->m_Array.Count() < kRowRunsFrom) {
    index->m_Runs.reset();
    return nullptr;
  }
  if (!index->m_Runs) index->m_Runs = std::make_unique<RowRunSummary>();
  return index->m_Runs.get();
}

// The runs of a row made anew from its children, aligned to `baseline`.
void RemakeRuns(CEq* box, std::int32_t baseline) {
  RowRunSummary* runs = KeptRunsOf(box);
  if (runs == nullptr) return;
  runs->runs.clear();
  RowRunBuilder builder(runs->runs);
  std::uint32_t children = 0;
  ForEachChild<AskPlacement>(box, [&](const CEq* ch) {
    builder.Add(ch);
    ++children;
  });
  runs->children = children;
  runs->baseline = baseline;
}

void DropRuns(CEq* box) {
  if (CEqChildIndex* index = box->FindChildIndex()) index->m_Runs.reset();
}

// What to do with a long row's runs when its children are aligned.
enum class RunsOnAlign { kRemake, kDrop };

// Every child on `baseline`, and the row's extent. The runs, when remade,
// are made in the same walk: a second walk over a long row reads every child
// from memory once more.
RowExtent AlignRow(CEq* box, std::int32_t baseline, RunsOnAlign runsOnAlign) {
  RowRunSummary* runs = nullptr;
  if (runsOnAlign == RunsOnAlign::kRemake)
    runs = KeptRunsOf(box);
  else
    DropRuns(box);
  if (runs != nullptr) runs->runs.clear();
  RowExtent extent;
  std::uint32_t children = 0;
  ForEachChild<AskPlacement>(box, [&](CEq* ch) {
    AlignTo(ch, baseline);
    extent.Add(ch);
    if (runs != nullptr) RowRunBuilder(runs->runs).Add(ch);
    ++children;
  });
  if (runs != nullptr) {
    runs->children = children;
    runs->baseline = baseline;
  }
  return extent;
}

// Every child placed by its own advance and aligned on the row's baseline.
RowPlacement PlaceRowInFull(CEqn& e, CEq* box, RunsOnAlign runsOnAlign) {
  CEq* first = box->m_Child;
  RowPlacement out;
  out.baseline = TruncToInt(e.RowDefaultBaseline(box));
  ForEachChild<AskPlacement>(box, [&](const CEq* ch) { out.baseline = std::max(out.baseline, ch->m_Baseline); });
  out.end = e.PlaceRowFrom(first, e.RowStart(first));
  out.extent = AlignRow(box, out.baseline, runsOnAlign);
  return out;
}

// The part of a row's runs an edit reached: runs `first` up to `last`
// (inclusive), which began at child `start` of the last placement.
struct ReachedRuns {
  std::size_t first = 0;
  std::size_t last = 0;
  std::uint32_t start = 0;
  std::uint32_t end = 0;  // where run `last` ended
};

// The run holding child `at` of the last placement (the last run for a
// child past them all), and where it began.
std::size_t RunHolding(const RowRunSummary& runs, std::uint32_t at, std::uint32_t& runStart) {
  runStart = 0;
  std::size_t r = 0;
  for (; r + 1 < runs.runs.size() && runStart + runs.runs[r].count <= at; ++r) runStart += runs.runs[r].count;
  return r;
}

// The runs of a row an edit reached, from where the placement starts (a
// child that stood there before the edit as well) to the first child behind
// the change; false when the two do not fit the runs.
bool FindReachedRuns(const RowRunSummary& runs, std::uint32_t fromSlot, std::uint32_t behindSlot,
                     std::int64_t childrenNow, ReachedRuns& out) {
  const std::int64_t grown = childrenNow - static_cast<std::int64_t>(runs.children);
  const std::int64_t behindBefore = static_cast<std::int64_t>(behindSlot) - grown;
  if (runs.runs.empty() || behindBefore < fromSlot || behindBefore > runs.children) return false;
  out.first = RunHolding(runs, fromSlot, out.start);
  std::uint32_t lastStart = 0;
  const auto lastReached = static_cast<std::uint32_t>(std::max<std::int64_t>(behindBefore - 1, fromSlot));
  out.last = std::max(out.first, RunHolding(runs, lastReached, lastStart));
  if (out.last == out.first) lastStart = out.start;
  out.end = lastStart + runs.runs[out.last].count;
  return out.end >= behindBefore;
}

// Moves the children from slot `i` on across by `dx`, each keeping its
// width and its advance, while they and their right neighbours stand where
// a move by a difference is exact; returns the first slot not moved. With
// `checked`, each child moved is one the layout did not read: a change to it,
// or links that no longer match the index, are reported in `changed`. The
// last child is left to the caller, whose advance is asked anew.
std::int64_t ShiftTrustedChildren(CEq* const* slots, std::int64_t i, std::int64_t count, std::int32_t dx, bool checked,
                                  bool& changed) {
  if (!IsTrustedPosition(dx)) return i;
  for (; i + 1 < count; ++i) {
    // The children are far apart in memory: the frames and links a few
    // slots on are asked for while this one moves.
    if (i + kMoveAhead < count) {
      __builtin_prefetch(&slots[i + kMoveAhead]->m_Frame, 1);
      if (checked) __builtin_prefetch(&slots[i + kMoveAhead]->m_Flags);
    }
    CEq* ch = slots[i];
    const std::int32_t left = ch->m_Frame.left;
    const std::int32_t right = ch->m_Frame.right;
    // The placement by advances puts the child where the move does only
    // when no position on the way was cut at the 32-bit range.
    if (!IsTrustedPosition(left) || !IsTrustedPosition(right) || !IsTrustedPosition(left + dx) ||
        !IsTrustedPosition(slots[i + 1]->m_Frame.left))
      break;
    if (checked && (!IsClean(ch->m_Flags) || ch->m_Next != slots[i + 1])) changed = true;
    ch->m_Frame.left = left + dx;
    ch->m_Frame.right = right + dx;
  }
  return i;
}

// Moves a run's extent across by `dx`, as its children moved.
void MoveAcross(RowExtent& extent, std::int32_t dx) {
  extent.ink.left = SatAdd(extent.ink.left, dx);
  extent.ink.right = SatAdd(extent.ink.right, dx);
}

// After an edit the children before the edit keep their places; the edited
// run is placed with fresh advances, and the children after it move by as
// much as the run grew or shrank, each keeping the advance it had. The
// result is the full placement's, child by child. On a long row whose runs
// are kept, only the runs the edit reached are read child by child.
RowPlacement PlaceRowAfterEdit(CEqn& e, CEq* box, CEq* start, RowChange change) {
  CEq* first = box->m_Child;
  const std::int32_t placedBaseline = box->m_Baseline;
  // The advances of the two children with width before the change read what
  // follows them: the placement starts at the earlier one.
  CEq* from = start;
  std::int32_t fromSlot = change.firstSlot;
  for (int withWidth = 0; from->m_Prev != nullptr && withWidth < kNeighboursRead;) {
    from = from->m_Prev;
    if (fromSlot > 0) --fromSlot;
    if (!HasNoWidth(from->m_Type)) ++withWidth;
  }
  std::int64_t count = 0;
  CEq* const* slots = child_index::Slots(box, count);
  RowRunSummary* runs = KeptRunsOf(box);
  // The runs serve when the children stand in the index as in the list from
  // the placement's start on, and the row is still aligned as they record.
  bool byRuns = runs != nullptr && !runs->runs.empty() && runs->baseline == placedBaseline && change.known &&
                change.indexHeldToEnd && slots != nullptr && fromSlot >= 0 && fromSlot < count &&
                slots[fromSlot] == from;
  std::uint32_t runStart = 0;
  std::size_t firstRun = 0;
  if (byRuns) {
    firstRun = RunHolding(*runs, static_cast<std::uint32_t>(fromSlot), runStart);
    // The first run's first child stands where the runs count it (an index
    // missing a child before it would put the runs out by one), and the
    // children from it to the placement's start, which are read, are the
    // list's.
    byRuns = slots[runStart] == runs->runs[firstRun].first;
    const CEq* p = from->m_Prev;
    for (std::int64_t i = fromSlot - 1; byRuns && i >= static_cast<std::int64_t>(runStart); --i, p = p->m_Prev)
      byRuns = p != nullptr && slots[i] == p;
  }

  RowExtent extent;
  std::vector<RowRunSummary::Run> reached;  // the runs made anew from the children read
  RowRunBuilder rebuilt(reached);
  bool realign = false;  // a child no longer sits where the last placement put it
  if (byRuns) {
    for (std::size_t r = 0; r < firstRun; ++r) Join(extent, runs->runs[r].extent);
    for (std::int64_t i = runStart; i < fromSlot; ++i) {
      extent.Add(slots[i]);
      rebuilt.Add(slots[i]);
    }
  } else if (from != first) {
    ForEachChildFrom(box, first, [&](CEq* ch) {
      if (ch == from) return false;
      extent.Add(ch);
      realign = realign || !SitsOn(ch, placedBaseline);
      return true;
    });
  }
  std::int32_t x = from == first ? e.RowStart(first) : from->m_Frame.left;
  ChangeWindow window(change, start);
  CEq* behindFirst = nullptr;  // by the runs: the first child behind the change
  std::int64_t placed = 0;
  bool onSlots = true;  // every child placed stood at its slot in the index
  // The driver took the children after the last one it read as unchanged:
  // each is checked here as it is passed.
  bool pastWalk = false;
  bool changedPastWalk = false;
  auto checkPastWalk = [&](const CEq* ch) {
    if (pastWalk && !IsClean(ch->m_Flags)) changedPastWalk = true;
    if (ch == change.walkedTo) pastWalk = true;
  };
  auto place = [&](CEq* ch) {
    checkPastWalk(ch);
    const std::int32_t placedLeft = ch->m_Frame.left;
    MoveToX(ch, x);
    // Behind the change every child is unchanged and keeps its advance.
    const bool behind = window.Behind();
    if (!behind && !IsClean(ch->m_Flags))
      AlignTo(ch, placedBaseline);
    else
      realign = realign || !SitsOn(ch, placedBaseline);
    const bool keeps = behind ? ch->m_Next != nullptr : KeepsItsAdvance(ch);
    std::int32_t advance;
    if (keeps && IsTrustedPosition(placedLeft) && IsTrustedPosition(ch->m_Next->m_Frame.left) && IsTrustedPosition(x))
      advance = ch->m_Next->m_Frame.left - placedLeft;
    else
      advance = e.eq_fix_auto_space(ch);
    extent.Add(ch);
    if (byRuns) {
      rebuilt.Add(ch);
      onSlots = onSlots && fromSlot + placed < count && slots[fromSlot + placed] == ch;
    }
    x = SatAdd(x, advance);
    window.Passed(ch);
    ++placed;
    if (byRuns && window.Behind() && ch->m_Next != nullptr) {
      behindFirst = ch->m_Next;
      return false;
    }
    return true;
  };
  const std::int32_t at = ForEachChildFrom(box, from, place, fromSlot);

  ReachedRuns reach;
  if (behindFirst != nullptr) {
    const std::int64_t behindSlot = at + placed;
    if (!onSlots || at != fromSlot || behindSlot >= count || slots[behindSlot] != behindFirst ||
        !FindReachedRuns(*runs, static_cast<std::uint32_t>(fromSlot), static_cast<std::uint32_t>(behindSlot), count,
                         reach)) {
      // The runs do not fit this edit: the rest is placed child by child.
      byRuns = false;
      ForEachChildFrom(box, behindFirst, place);
    } else {
      // Behind the change the children keep their advances: each moves by
      // as much as the first, the last taking its advance anew.
      const std::int64_t reachedEnd = static_cast<std::int64_t>(reach.end) + count - runs->children;
      bool moved = true;  // every child moved by as much as the first
      std::int32_t dx = 0;
      for (std::int64_t i = behindSlot; i < count; ++i) {
        // Past the runs read, and with the driver's walk passed or read to
        // the end, the children only move: they are moved in one stretch.
        if (i > behindSlot && i >= reachedEnd && moved && (pastWalk || change.walkedTo == nullptr)) {
          const std::int64_t stop = ShiftTrustedChildren(slots, i, count, dx, pastWalk, changedPastWalk);
          // The last child moved advanced by the distance to the next one.
          if (stop > i) x = SatAdd(slots[stop]->m_Frame.left, dx);
          i = stop;
        }
        // The children are far apart in memory: the frames a few slots on
        // are asked for while this one moves.
        if (i + kMoveAhead < count) {
          __builtin_prefetch(&slots[i + kMoveAhead]->m_Frame, 1);
          __builtin_prefetch(&slots[i + kMoveAhead]->m_Flags);
        }
        CEq* ch = slots[i];
        checkPastWalk(ch);
        // Past the driver's walk the index moved the children unchecked.
        if (pastWalk && ch->m_Next != (i + 1 < count ? slots[i + 1] : nullptr)) changedPastWalk = true;
        const std::int32_t placedLeft = ch->m_Frame.left;
        if (i == behindSlot) dx = x - placedLeft;
        const bool trusted = IsTrustedPosition(placedLeft) && IsTrustedPosition(x);
        moved = moved && trusted && IsTrustedPosition(ch->m_Frame.right) && x == SatAdd(placedLeft, dx);
        MoveToX(ch, x);
        std::int32_t advance;
        if (i + 1 < count && trusted && IsTrustedPosition(slots[i + 1]->m_Frame.left))
          advance = slots[i + 1]->m_Frame.left - placedLeft;
        else
          advance = e.eq_fix_auto_space(ch);
        x = SatAdd(x, advance);
        if (i < reachedEnd) {
          extent.Add(ch);
          rebuilt.Add(ch);
        }
      }
      if (moved) {
        for (std::size_t r = reach.last + 1; r < runs->runs.size(); ++r) {
          MoveAcross(runs->runs[r].extent, dx);
          Join(extent, runs->runs[r].extent);
        }
        runs->runs.erase(runs->runs.begin() + static_cast<std::ptrdiff_t>(reach.first),
                         runs->runs.begin() + static_cast<std::ptrdiff_t>(reach.last) + 1);
        runs->runs.insert(runs->runs.begin() + static_cast<std::ptrdiff_t>(reach.first), reached.begin(),
                          reached.end());
        runs->children = static_cast<std::uint32_t>(count);
      } else {
        // A position too far out to move by a difference: the extent is
        // read from every child.
        byRuns = false;
        extent = RowExtent{};
        for (const CEq* ch = first; ch != nullptr; ch = ch->m_Next) extent.Add(ch);
      }
    }
  } else if (byRuns) {
    // The change reached the row's end: the runs from the first reached on
    // are the children read.
    byRuns = onSlots && at == fromSlot && fromSlot + placed == count;
    if (byRuns) {
      runs->runs.resize(firstRun);
      runs->runs.insert(runs->runs.end(), reached.begin(), reached.end());
      runs->children = static_cast<std::uint32_t>(count);
    }
  }
  RowPlacement out;
  // A walk the placement never passed the end of was not checked.
  if (changedPastWalk || (change.walkedTo != nullptr && !pastWalk)) {
    out.changedPastWalk = true;
    return out;
  }
  out.end = x;
  out.baseline = std::max(TruncToInt(e.RowDefaultBaseline(box)), extent.maxBaseline);
  // A new baseline moves every child down or up.
  if (out.baseline != placedBaseline || realign) {
    out.extent = AlignRow(box, out.baseline, RunsOnAlign::kRemake);
  } else {
    out.extent = extent;
    if (!byRuns) RemakeRuns(box, out.baseline);
  }
  return out;
}

}  // namespace

// Baseline of an empty row of the box's size: the nominal ascent.
double CEqn::RowDefaultBaseline(CEq* box) {
  const float v = eq_get_view_size(eq_get_value(eq_get_size_unit(box->m_Size), eq_get_size_full()));
  const float p = eq_spacing(SpacingEntry::kDescentPercent).m_Value;
  return static_cast<double>(100.0f - p) / 100.0 * v;
}

// Where a row's first child stands: a character at its left bearing when the
// spacing table asks for it.
std::int32_t CEqn::RowStart(CEq* first) {
  if (first->m_Type == EQ_CHAR && eq_spacing(SpacingEntry::kRowEndsUseGlyphAdvance).m_Value == 1.0f)
    return std::max(0, first->m_CharInfo.m_LeftBearing);
  return 0;
}

// From `from` on: each child at x, x advancing by its neighbour advance.
std::int32_t CEqn::PlaceRowFrom(CEq* from, std::int32_t x) {
  ForEachChildWhile<AskPlacement>(from->m_Parent, from, [&](CEq* c) {
    MoveToX(c, x);
    x = SatAdd(x, eq_fix_auto_space(c));
    return true;
  });
  return x;
}

int CEqn::eq_fix_box(CEq* box) { return PlaceRow(*this, box, RowChange{}); }

int vorne::layout::PlaceRow(CEqn& e, CEq* box, RowChange change) {
  if (box == nullptr || box->m_Child == nullptr) return 0;
  CEq* start = box->m_Child;
  RowPlacement placed;
  // The placements in full read the children's frames without checking the
  // driver's walk: the children after it are checked first.
  const bool lineOfMultibox = box->m_Parent != nullptr && box->m_Parent->m_Type == EQ_MULTIBOX;
  if (change.walkedTo != nullptr && ((box->m_Flags & EQF_CALCED) == 0 || lineOfMultibox))
    for (const CEq* ch = change.walkedTo->m_Next; ch != nullptr; ch = ch->m_Next)
      if (!IsClean(ch->m_Flags)) return kRowChangedPastWalk;
  if ((box->m_Flags & EQF_CALCED) == 0) {
    e.eq_get_font_info(box);
    box->m_Baseline = RoundToInt(e.RowDefaultBaseline(box));
    placed = PlaceRowInFull(e, box, RunsOnAlign::kRemake);
  } else {
    if (FirstChanged(box) != nullptr) start = FirstChanged(box);
    // The line alignment of a multi-line box moves the children of its
    // lines after their placement: a line is placed anew from its start.
    if (lineOfMultibox) {
      placed = PlaceRowInFull(e, box, RunsOnAlign::kDrop);
    } else if (change.inFull) {
      placed = PlaceRowInFull(e, box, RunsOnAlign::kRemake);
    } else {
      placed = PlaceRowAfterEdit(e, box, start, change);
      if (placed.changedPastWalk) return kRowChangedPastWalk;
    }
  }

  ForEachChildWhile(box, start, [&](CEq* ch) {
    if ((ch->m_Flags & kLayoutBits) == EQF_CALCED) return false;
    e.clear_calced_flag(ch);
    e.clear_recalc_flag(ch);
    e.clear_added_flag(ch);
    return true;
  });
  box->m_Flags = (box->m_Flags & ~(EQF_ADDED | EQF_RECALC)) | EQF_CALCED;
  SetFirstChanged(box, nullptr);
  box->m_Frame = HRect{0, 0, std::max(0, placed.end), placed.extent.maxBottom};
  box->m_Baseline = placed.baseline;
  box->m_Bounds = placed.extent.ink;
  ApplyMinimumBoxExtent(e, box);
  return 1;
}

int CEqn::eq_fix_equation(CEq* node) {
  if (node == nullptr || node->m_Child == nullptr) return 0;
  node->m_CharInfo.m_FontName = eq_get_font_name(node);
  node->m_CharInfo.m_Face = eq_get_font_face(node);
  const std::int32_t size = RoundToIntF(eq_get_font_view_size(node));
  if (size > 0) node->m_CharInfo.m_PointSize = static_cast<float>(size);
  fix_frame(node);
  node->m_Baseline = SatAdd(node->m_Child->m_Baseline, node->m_Frame.top);
  return fix_rect(node);
}
