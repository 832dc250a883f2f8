#pragma once
// The memory of the equation's nodes. An equation's nodes are made and
// freed by the thousand with each open of a text or conversion: eq_create_node
// takes their blocks from, and the disposal gives them back to, a per-thread
// list (foundation/RecycledBlocks.h). A node made or freed another way (a
// plain new or delete) is as good: the blocks are ordinary heap blocks of
// the node's size.
#include "foundation/RecycledBlocks.h"
#include "model/CEq.h"

using EqNodeBlocks = vorne::RecycledBlocks<sizeof(CEq)>;
