#pragma once
// The nodes that alignment and nudging treat as the selection: a selected
// template part alone; a wholly selected multibox or box as one node; each
// node of a range; over lines of one multibox, the tail of the earlier line,
// every whole line between, and the head of the later line.
#include <functional>

class CEq;
class CEqEdit;

void ed_for_each_block_node(const CEqEdit& editor, const std::function<void(CEq*)>& visit);
