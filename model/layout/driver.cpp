// The layout driver: full and incremental passes over a tree, the per-node
// step, the bounds and frame of a node from its children, and the flag
// protocol by which edits mark what must be laid out again.
#include "model/CEqn.h"
#include "model/layout/ChildWalk.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/LayoutMath.h"
#include "model/layout/ModelAccess.h"
#include "model/layout/RowExtent.h"
#include "model/layout/RowPlacement.h"
#include "model/layout/RowRuns.h"
#include "model/layout/ScriptBaseMemo.h"
#include "model/EqServices.h"

#include <algorithm>
#include <cstdlib>

using namespace vorne::layout;

namespace {

// The outline-preferred and preserve-glyph switches of the text system, set
// from the equation for the time of a pass and put back afterwards; each
// thread's own, as its passes. Every entry point ends by refreshing the size
// window.
struct TextSwitches {
  bool outlinePreferred = true;
  bool preserveGlyph = true;
};
thread_local TextSwitches gTextSwitches;

class LayoutPassScope {
 public:
  explicit LayoutPassScope(const CEqn& e) : saved_(gTextSwitches) {
    gTextSwitches.outlinePreferred = e.m_OutlinePreferred != 0;
    gTextSwitches.preserveGlyph = e.m_PreserveGlyph != 0;
  }
  ~LayoutPassScope() {
    gTextSwitches = saved_;
    if (eq_app_hooks().updateSizeInfo) eq_app_hooks().updateSizeInfo();
  }
  LayoutPassScope(const LayoutPassScope&) = delete;
  LayoutPassScope& operator=(const LayoutPassScope&) = delete;

 private:
  TextSwitches saved_;
  ScriptBaseMemoScope scriptBases_;
};

// How many unchanged children after the last changed one the driver reads
// before it takes the rest of a row as unchanged: an edit marks the nodes
// next to the ones it changed, a few apart at most, so a run's worth is far
// enough that an edit is seldom placed twice.
constexpr std::uint32_t kUnchangedBeforeWalkStops = kRowRunChildren;

// The runs a long row keeps, or null.
RowRunSummary* KeptRuns(const CEq* box) {
  CEqChildIndex* index = box->FindChildIndex();
  return index != nullptr ? index->m_Runs.get() : nullptr;
}

// How far from where the last change of a long row started the layout looks
// for where the next one starts before it searches the row's index: a
// keystroke starts at the node it typed or the one before, its undo at the
// node behind the one it takes out, two slots apart.
constexpr std::int32_t kNearLastChange = 4;

// Where `start` stands in `row`'s index when it is near the slot the last
// change started at, else that slot (or -1), as a hint for the search.
std::int32_t SlotNearLastChange(const CEq* row, const CEq* start, const RowRunSummary& runs) {
  const std::int32_t last = runs.lastChangeSlot;
  std::int64_t count = 0;
  CEq* const* slots = child_index::Slots(row, count);
  if (slots == nullptr || last < 0) return last;
  const std::int64_t from = std::max<std::int64_t>(0, std::int64_t{last} - kNearLastChange);
  const std::int64_t to = std::min<std::int64_t>(count, std::int64_t{last} + kNearLastChange + 1);
  for (std::int64_t i = from; i < to; ++i)
    if (slots[i] == start) return static_cast<std::int32_t>(i);
  return last;
}

// Moves a frame so that its top-left corner is at the origin.
void MoveFrameToOrigin(HRect& r) {
  r.right = SatAdd(r.right, -r.left);
  r.bottom = SatAdd(r.bottom, -r.top);
  r.left = 0;
  r.top = 0;
}

void SetNewState(CEq* n) { n->m_Flags = (n->m_Flags & ~kLayoutBits) | kStateNew; }
void SetCleanState(CEq* n) { n->m_Flags = (n->m_Flags & ~kLayoutBits) | EQF_CALCED; }
void SetCalcedKeepRecalc(CEq* n) { n->m_Flags = (n->m_Flags & ~(EQF_ADDED | EQF_CALCED)) | EQF_CALCED; }
void Mark(CEq* n) { n->m_Flags = (n->m_Flags & ~(EQF_RECALC | EQF_DRAWN)) | EQF_RECALC; }

// Whether `b` lies after `a`, up to `last` (a sibling after `a`).
bool IsBetween(const CEq* a, const CEq* b, const CEq* last) {
  for (const CEq* n = a->m_Next; n != nullptr; n = n->m_Next) {
    if (n == b) return true;
    if (n == last) return false;
  }
  return false;
}

// Nodes a script template passes over when it looks for its base (or more:
// marking a node too many only lays it out again).
bool PassedInBaseSearch(CEq* n) {
  return CEqn::is_script_template(n) || HasNoWidth(n->m_Type) || n->m_Type == EQ_TAB || n->m_Type == EQ_SPACE ||
         n->m_Type == EQ_HFILL;
}

// Marks the neighbours whose own layout reads the changed node: the script
// templates that may take it for their base (after it, or before it for
// scripts on the left), and the character after it when a horizontal strut
// widens it or widened it before the node came between them. Returns the
// earliest node marked before the changed one, or null.
CEq* MarkReadersOf(CEq* changed) {
  for (CEq* n = changed->m_Next; n != nullptr && PassedInBaseSearch(n); n = n->m_Next)
    if (CEqn::is_script_template(n)) Mark(n);
  // A node put between a strut and a character takes the strut from it.
  const bool strutBefore = changed->m_Prev != nullptr && changed->m_Prev->m_Type == EQ_MATHSTRUCT_H;
  if ((changed->m_Type == EQ_MATHSTRUCT_H || strutBefore) && changed->m_Next != nullptr &&
      changed->m_Next->m_Type == EQ_CHAR)
    Mark(changed->m_Next);
  CEq* earliest = nullptr;
  for (CEq* p = changed->m_Prev; p != nullptr && PassedInBaseSearch(p); p = p->m_Prev) {
    if (!CEqn::is_script_template(p)) continue;
    Mark(p);
    earliest = p;
  }
  return earliest;
}

}  // namespace

int CEqn::eq_calc_all(CEq* node) {
  LayoutPassScope scope(*this);
  __eq_calc_all(node);
  if (node != nullptr) SetCleanState(node);
  return 1;
}

int CEqn::eq_calc(CEq* node) {
  LayoutPassScope scope(*this);
  if (m_ViewRate == m_CalcViewRate)
    __eq_calc(node);
  else
    __eq_calc_all(node);
  if (node != nullptr) SetCleanState(node);
  return 1;
}

void CEqn::__eq_calc_all(CEq* node) {
  if (node == nullptr) return;
  SetNewState(node);
  // Every child is new before the first is laid out: a pre-script lays out
  // the base after it and marks it done, and the second walk passes it.
  ForEachChild<AskPlacement>(node, [](CEq* c) {
    SetNewState(c);
    c->m_Fixed = 0;
  });
  if (IsPhantom(node)) {
    __eq_calc_all(PhantomContent(node));
  } else {
    ForEachChild(node, [this](CEq* c) {
      if (c->m_Fixed == 0) __eq_calc_all(c);
    });
  }
  eq_fixed(node);
  SetCalcedKeepRecalc(node);
}

void CEqn::__eq_calc(CEq* node) {
  if (node == nullptr) return;
  CEq* start = node->m_Child;
  if (node->m_Type == EQ_BOX && FirstChanged(node) != nullptr) {
    start = FirstChanged(node);
  } else if (IsPhantom(node)) {
    start = nullptr;
    CEq* content = PhantomContent(node);
    if (content != nullptr && (content->m_Flags & EQF_CALCED) == 0) __eq_calc(content);
  }
  // Only the changed children are laid out, and only their layout marks are
  // reset; the second walk ends at the last changed child. On a row to be
  // placed the first walk stops a stretch of unchanged children after the
  // last changed one, instead of reading on to the row's end: the placement
  // passes every later child anyway and tells when one had changed.
  const bool placedRow = node->m_Type == EQ_BOX && node->m_Child != nullptr && !IsClean(node->m_Flags);
  CEq* lastChanged = nullptr;
  CEq* lastUnclean = nullptr;
  CEq* walkedTo = nullptr;
  std::uint32_t cleanSince = 0;
  bool indexHeldToEnd = false;
  RowRunSummary* runs = placedRow ? KeptRuns(node) : nullptr;
  const std::int32_t startSlot = ForEachChildFrom(
      node, start,
      [&](CEq* c) {
        if (!IsClean(c->m_Flags)) {
          lastUnclean = c;
          cleanSince = 0;
        } else if (placedRow && lastUnclean != nullptr && ++cleanSince >= kUnchangedBeforeWalkStops &&
                   c->m_Next != nullptr) {
          walkedTo = c;
          return false;
        }
        if (!IsCalcedUnmarked(c->m_Flags)) {
          c->m_Fixed = 0;
          lastChanged = c;
        }
        return true;
      },
      runs != nullptr ? SlotNearLastChange(node, start, *runs) : -1, &indexHeldToEnd);
  if (runs != nullptr) runs->lastChangeSlot = startSlot;

  for (CEq* c = start; lastChanged != nullptr && c != nullptr; c = c->m_Next) {
    if (c->m_Fixed == 0 && !IsCalcedUnmarked(c->m_Flags)) __eq_calc(c);
    if (c == lastChanged) break;
  }
  if (!IsClean(node->m_Flags)) {
    if (node->m_Type == EQ_BOX && node->m_Child != nullptr) {
      // The row placement moves the children after the last changed one
      // without looking at each again.
      if (PlaceRow(*this, node, RowChange{true, lastUnclean, startSlot, indexHeldToEnd, walkedTo}) ==
          kRowChangedPastWalk) {
        for (CEq* c = walkedTo->m_Next; c != nullptr; c = c->m_Next) {
          if (IsCalcedUnmarked(c->m_Flags)) continue;
          c->m_Fixed = 0;
          __eq_calc(c);
        }
        RowChange again;
        again.inFull = true;
        PlaceRow(*this, node, again);
      }
      node->m_Fixed = 1;
    } else {
      eq_fixed(node);
    }
  }
  SetCalcedKeepRecalc(node);
}

void CEqn::eq_fixed(CEq* node) {
  if (node == nullptr) return;
  if (node->m_Child != nullptr) {
    // clang-format off
    switch (node->m_Type) {
      case EQ_TEMPLATE: {
        for (CEq* c = node->m_Child; c != nullptr; c = c->m_Next) MoveFrameToOrigin(c->m_Frame);
        PlaceTemplate(node);
        break;
      }
      case EQ_MULTIBOX: eq_fix_multibox(node); break;
      case EQ_BOX: eq_fix_box(node); break;
      default: break;
    }
    // clang-format on
  } else if ((node->m_Flags & EQF_CALCED) != 0) {
    // Already measured: only refreshed.
    // clang-format off
    switch (node->m_Type) {
      case EQ_BOX:
        eq_size_box(node);
        node->m_Flags &= ~EQF_RECALC;
        break;
      case EQ_CHAR: eq_size_char(node); break;
      case EQ_VARIABLE: node->m_Frame = HRect{}; break;  // sized by the template that owns it
      case EQ_HFILL: node->m_Frame.right = node->m_Frame.left; break;
      default: MoveFrameToOrigin(node->m_Frame); break;
    }
    // clang-format on
  } else {
    // clang-format off
    switch (node->m_Type) {
      case EQ_BOX:
        eq_size_box(node);
        SetCleanState(node);
        break;
      case EQ_CHAR: eq_size_char(node); break;
      case EQ_ACCENT: eq_size_accent(node); break;
      case EQ_LARGEOP: eq_size_large_symbol(node); break;
      case EQ_INTEGRAL: eq_size_integral(node); break;
      case EQ_MATHSTRUCT: eq_size_mathstruct(node); break;
      case EQ_VPHANTOM: eq_size_vphantom(node); break;
      case EQ_HPHANTOM: eq_size_hphantom(node); break;
      case EQ_ALIGN: eq_size_align(node); break;
      case EQ_TAB: eq_size_tab(node); break;
      case EQ_SPACE: eq_size_space(node); break;
      case EQ_HFILL: eq_size_hfill(node); break;
      case EQ_MATHSTRUCT_ASCENT: eq_size_mathstruct_ascent(node); break;
      case EQ_MATHSTRUCT_DESCENT: eq_size_mathstruct_descent(node); break;
      case EQ_MATHSTRUCT_H: eq_size_mathstruct_h(node); break;
      default: break;  // multibox, row box, template, stretchy and wide leaves stay as they are
    }
    // clang-format on
  }
  node->m_Fixed = 1;
}

int CEqn::fix_rect(CEq* node) {
  if (node == nullptr || node->m_Child == nullptr) return 0;
  HRect u = InkInParent(node->m_Child);
  for (CEq* c = node->m_Child->m_Next; c != nullptr; c = c->m_Next) Unite(u, InkInParent(c));
  node->m_Bounds = u;
  ApplyMinimumBoxExtent(*this, node);
  return 1;
}

// The minimum ascent and descent of a full, subscript or sub-subscript box.
void vorne::layout::ApplyMinimumBoxExtent(CEqn& e, CEq* node) {
  if (node->m_Type == EQ_BOX && node->m_Size >= 0 && node->m_Size <= 2 && node->m_Baseline > 0) {
    const float v = e.eq_get_value(e.eq_get_size_unit(node->m_Size), e.eq_get_size_full());
    const float a = e.eq_get_view_value(SpacingEntry::kMinBoxAscent, v);
    const float d = e.eq_get_view_value(SpacingEntry::kMinBoxDescent, v);
    if ((node->m_Flags & EQF_MINASCENT) != 0 && a > 0 && a > static_cast<float>(node->m_Baseline - node->m_Bounds.top))
      node->m_Bounds.top = TruncToInt(static_cast<double>(node->m_Baseline) - a);
    if ((node->m_Flags & EQF_MINDESCENT) != 0 && d > 0 &&
        d > static_cast<float>(node->m_Bounds.bottom - node->m_Baseline))
      node->m_Bounds.bottom = TruncToInt(static_cast<double>(node->m_Baseline) + d);
  }
}

int CEqn::fix_frame(CEq* node) {
  if (node == nullptr || node->m_Child == nullptr) return 0;
  std::int32_t r = 0;
  std::int32_t b = 0;
  bool first = true;
  for (CEq* c = node->m_Child; c != nullptr; c = c->m_Next) {
    if (first) {
      r = c->m_Frame.right;
      b = c->m_Frame.bottom;
      first = false;
    } else {
      r = std::max(r, c->m_Frame.right);
      b = std::max(b, c->m_Frame.bottom);
    }
  }
  node->m_Frame = HRect{0, 0, r, b};
  if (IsTemplateOf(node, EQTEMP_matrix)) {
    // Every line counts whole: the ones after the last row or column lie
    // below or right of the cells.
    const auto takeLine = [&](CEq* line) {
      node->m_Frame.left = std::min(node->m_Frame.left, line->m_Frame.left);
      node->m_Frame.right = std::max(node->m_Frame.right, line->m_Frame.right);
      node->m_Frame.top = std::min(node->m_Frame.top, line->m_Frame.top);
      node->m_Frame.bottom = std::max(node->m_Frame.bottom, line->m_Frame.bottom);
    };
    ForEachMatrixLine(node, /*horizontal=*/true, takeLine);
    ForEachMatrixLine(node, /*horizontal=*/false, takeLine);
  }
  return 1;
}

void CEqn::set_recalc_flag(CEq* node) {
  if (node == nullptr) return;
  CEq* cur = node;
  bool firstLevel = true;
  while (true) {
    CEq* parent = cur->m_Parent;
    if (parent == nullptr) {
      Mark(cur);
      return;
    }
    if (parent->m_Type != EQ_BOX) {
      Mark(cur);
      cur = parent;
      firstLevel = false;
      continue;
    }
    CEq* s = cur;
    if (firstLevel || (s->m_Flags & EQF_ADDED) != 0) {
      CEq* checked = eq_check_math_style(parent, s);
      if (checked != nullptr) s = checked;
    }
    // Previous siblings: fills are redrawn; a character whose ink overhangs
    // its advance must be laid out again, since the new neighbour moves.
    CEq* start = s;
    bool overhang = false;
    CEq* q = s->m_Prev;
    while (q != nullptr && q->m_Type == EQ_HFILL) {
      q->m_Flags &= ~EQF_DRAWN;
      start = q;
      q = q->m_Prev;
    }
    if (q != nullptr) {
      if (q->m_Type == EQ_CHAR) {
        const HCharInfo& ci = q->m_CharInfo;
        const std::int64_t ink = std::abs(static_cast<std::int64_t>(ci.m_GlyphBox.left) - ci.m_GlyphBox.right);
        if (ink + ci.m_LeftBearing > ci.m_Width) {
          Mark(q);
          overhang = true;
        }
      }
      if (!IsClean(q->m_Flags)) {
        q->m_Flags &= ~EQF_DRAWN;
        start = q;
      }
    }
    // Neighbours that read the changed node; the row is laid out from the
    // earliest of them.
    if (CEq* reader = MarkReadersOf(cur); reader != nullptr && IsBetween(reader, start, cur)) start = reader;
    // Next siblings of the changed node: fills after it are laid out again,
    // and the first measured neighbour is redrawn when ink may touch it.
    CEq* n = cur->m_Next;
    while (n != nullptr && n->m_Type == EQ_HFILL) {
      Mark(n);
      n = n->m_Next;
    }
    while (n != nullptr && (n->m_Flags & EQF_CALCED) == 0) n = n->m_Next;
    if (n != nullptr && n->m_Type == EQ_CHAR && (overhang || n->m_CharInfo.m_LeftBearing < 0)) n->m_Flags &= ~EQF_DRAWN;
    SetFirstChanged(parent, start);
    Mark(cur);
    cur = parent;
    firstLevel = false;
  }
}

uint32_t CEqn::eq_set_all_flag(CEq* node, uint32_t flags, unsigned char set) {
  if (node == nullptr) return 0;
  if (set != 0)
    eq_change_all_flags(node, flags, 0);
  else
    eq_change_all_flags(node, 0, flags);
  return node->m_Flags;
}

void CEqn::eq_change_all_flags(CEq* node, uint32_t setFlags, uint32_t clearFlags) {
  if (node == nullptr) return;
  if (node->m_Type == EQ_CHAR && HasAccentInfo(node)) {
    for (CEq* a = node->GetAccentInfo()->m_AllAccents; a != nullptr; a = a->m_NextAccent)
      a->m_Flags = (a->m_Flags | setFlags) & ~clearFlags;
  } else if (IsPhantom(node)) {
    eq_change_all_flags(PhantomContent(node), setFlags, clearFlags);
  } else if (IsTemplateOf(node, EQTEMP_matrix)) {
    ForEachMatrixLine(node, true, [&](CEq* line) { eq_change_all_flags(line, setFlags, clearFlags); });
    ForEachMatrixLine(node, false, [&](CEq* line) { eq_change_all_flags(line, setFlags, clearFlags); });
  }
  for (CEq* c = node->m_Child; c != nullptr; c = c->m_Next) eq_change_all_flags(c, setFlags, clearFlags);
  // A node no longer measured is measured again, not as new.
  if ((clearFlags & EQF_CALCED) != 0) node->m_Flags |= EQF_RECALC;
  node->m_Flags = (node->m_Flags | setFlags) & ~clearFlags;
}

void CEqn::clear_added_flag(CEq* node) {
  if (node == nullptr) return;
  node->m_Flags &= ~EQF_ADDED;
  for (CEq* c = node->m_Child; c != nullptr; c = c->m_Next)
    if ((c->m_Flags & EQF_ADDED) != 0) clear_added_flag(c);
}

void CEqn::clear_calced_flag(CEq* node) {
  if (node == nullptr) return;
  node->m_Flags |= EQF_CALCED;
  for (CEq* c = node->m_Child; c != nullptr; c = c->m_Next)
    if ((c->m_Flags & EQF_CALCED) == 0) clear_calced_flag(c);
}

void CEqn::clear_recalc_flag(CEq* node) {
  if (node == nullptr) return;
  node->m_Flags &= ~EQF_RECALC;
  for (CEq* c = node->m_Child; c != nullptr; c = c->m_Next)
    if ((c->m_Flags & EQF_RECALC) != 0) clear_recalc_flag(c);
}
