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

#include <algorithm>

using namespace vorne::layout;

namespace {

// Positions this far from 0 may have been cut at the 32-bit range: their
// difference is then not the advance that placed them.
constexpr std::int32_t kTrustedPositionLimit = 1 << 29;

bool IsTrustedPosition(std::int32_t x) { return x > -kTrustedPositionLimit && x < kTrustedPositionLimit; }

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
};

RowExtent AlignRow(CEq* box, std::int32_t baseline) {
  RowExtent extent;
  for (CEq* ch = box->m_Child; ch != nullptr; ch = ch->m_Next) {
    AlignTo(ch, baseline);
    extent.Add(ch);
  }
  return extent;
}

RowPlacement PlaceRowInFull(CEqn& e, CEq* box) {
  CEq* first = box->m_Child;
  RowPlacement out;
  out.baseline = TruncToInt(e.RowDefaultBaseline(box));
  for (CEq* ch = first; ch != nullptr; ch = ch->m_Next) out.baseline = std::max(out.baseline, ch->m_Baseline);
  out.end = e.PlaceRowFrom(first, e.RowStart(first));
  out.extent = AlignRow(box, out.baseline);
  return out;
}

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

// After an edit the children before the edit keep their places; the edited
// run is placed with fresh advances, and the children after it move by as
// much as the run grew or shrank, each keeping the advance it had. The
// result is the full placement's, child by child.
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
  RowExtent extent;
  bool realign = false;  // a child no longer sits where the last placement put it
  if (from != first) {
    ForEachChildFrom(box, first, [&](CEq* ch) {
      if (ch == from) return false;
      extent.Add(ch);
      realign = realign || !SitsOn(ch, placedBaseline);
      return true;
    });
  }
  std::int32_t x = from == first ? e.RowStart(first) : from->m_Frame.left;
  ChangeWindow window(change, start);
  auto place = [&](CEq* ch) {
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
    x = SatAdd(x, advance);
    window.Passed(ch);
    return true;
  };
  ForEachChildFrom(box, from, place, fromSlot);
  RowPlacement out;
  out.end = x;
  out.baseline = std::max(TruncToInt(e.RowDefaultBaseline(box)), extent.maxBaseline);
  // A new baseline moves every child down or up.
  out.extent = out.baseline != placedBaseline || realign ? AlignRow(box, out.baseline) : extent;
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
  for (CEq* c = from; c != nullptr; c = c->m_Next) {
    MoveToX(c, x);
    x = SatAdd(x, eq_fix_auto_space(c));
  }
  return x;
}

int CEqn::eq_fix_box(CEq* box) { return PlaceRow(*this, box, RowChange{}); }

int vorne::layout::PlaceRow(CEqn& e, CEq* box, RowChange change) {
  if (box == nullptr || box->m_Child == nullptr) return 0;
  CEq* start = box->m_Child;
  RowPlacement placed;
  if ((box->m_Flags & EQF_CALCED) == 0) {
    e.eq_get_font_info(box);
    box->m_Baseline = RoundToInt(e.RowDefaultBaseline(box));
    placed = PlaceRowInFull(e, box);
  } else {
    if (FirstChanged(box) != nullptr) start = FirstChanged(box);
    // The line alignment of a multi-line box moves the children of its
    // lines after their placement: a line is placed anew from its start.
    const bool lineOfMultibox = box->m_Parent != nullptr && box->m_Parent->m_Type == EQ_MULTIBOX;
    placed = lineOfMultibox ? PlaceRowInFull(e, box) : PlaceRowAfterEdit(e, box, start, change);
  }

  for (CEq* ch = start; ch != nullptr && (ch->m_Flags & kLayoutBits) != EQF_CALCED; ch = ch->m_Next) {
    e.clear_calced_flag(ch);
    e.clear_recalc_flag(ch);
    e.clear_added_flag(ch);
  }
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
