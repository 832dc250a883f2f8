#pragma once
// The nodes a selection covers, in order: the selected template child, every
// child of a wholly selected box (every line's children for a multibox), the
// run of a range, or the tail, middle lines and head of a selection over lines.
#include <functional>

class CEq;
class CEqEdit;

void ed_for_each_selected(const CEqEdit& editor, const std::function<void(CEq*)>& visit);

// The later of two positions in one box, and the earlier (a null position,
// the box start, is the earliest).
struct BoxRange {
  CEq* start = nullptr;  // the selection begins after this node (null = box start)
  CEq* last = nullptr;   // last selected node
};
BoxRange ed_ordered_range(const CEqEdit& editor);
