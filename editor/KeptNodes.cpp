/*
 * Links, cuts, replaces and frees runs of sibling nodes, and flags what must be laid out or drawn
 * again. Linking and cutting set no flags and do not rebuild the child index, so the caller does
 * the marking afterwards. Because a cut run keeps its links, linking it again after the same
 * `before` restores the order.
 */
#include "editor/KeptNodes.h"

#include "model/CEqn.h"
#include "model/EqTree.h"

void ed_set_chain_parent(CEq* first, CEq* parent) {
  for (CEq* node = first; node; node = node->m_Next) node->m_Parent = parent;
}

CEq* ed_chain_end(CEq* first) {
  while (first && first->m_Next) first = first->m_Next;
  return first;
}

void ed_link_run(CEq* box, CEq* before, CEq* first, CEq* last) {
  if (!first || !last) return;
  // The follower is read before the links change. With a and c in the box, linking b after a finds
  // c here and gives a, b, c.
  CEq* after = before ? before->m_Next : box->m_Child;
  if (before)
    before->m_Next = first;
  else
    box->m_Child = first;
  first->m_Prev = before;
  last->m_Next = after;
  if (after) after->m_Prev = last;
  // The walk must stop at `last`, whose next link now leads into the nodes that were already
  // there.
  for (CEq* node = first; node; node = node->m_Next) {
    node->m_Parent = box;
    if (node == last) break;
  }
}

void ed_cut_run(CEq* box, CEq* before, CEq* first, CEq* last) {
  if (!first || !last) return;
  // `before` must be the node now standing ahead of `first`; the run's own m_Prev is not
  // consulted.
  CEq* after = last->m_Next;
  if (before)
    before->m_Next = after;
  else
    box->m_Child = after;
  if (after) after->m_Prev = before;
}

void ed_take_place(CEqn& eqn, CEq* original, CEq* replacement) {
  CEq* parent = original->m_Parent;
  replacement->m_Parent = parent;
  // The replacement gets the same outer links the original keeps, so a second call with the two
  // swapped reverses the exchange while the neighbours are unchanged.
  replacement->m_Prev = original->m_Prev;
  replacement->m_Next = original->m_Next;
  if (original->m_Prev) original->m_Prev->m_Next = replacement;
  if (original->m_Next) original->m_Next->m_Prev = replacement;
  if (!parent) {
    if (eqn.m_Root == original) eqn.m_Root = replacement;
  } else if (parent->m_Child == original) {
    parent->m_Child = replacement;
  }
  // The layout reaches a template's slots through its child index.
  if (parent) eqn.eq_reset_array(parent);
}

void ed_free_run(CEq* first, CEq* last) {
  if (!first) return;
  first->m_Prev = nullptr;
  if (last) last->m_Next = nullptr;
  while (first) {
    // The next node is read before this one is disposed of.
    CEq* next = first->m_Next;
    first->m_Parent = nullptr;
    eq_dispose_all(first);
    first = next;
  }
}

void ed_free_detached(CEq* node) {
  if (!node) return;
  node->m_Parent = nullptr;
  node->m_Prev = nullptr;
  node->m_Next = nullptr;
  eq_dispose_all(node);
}

void ed_mark_restored(CEqn& eqn, CEq* first, CEq* last) {
  for (CEq* node = first; node; node = node->m_Next) {
    CEqn::eq_set_all_flag(node, EQF_CALCED | EQF_DRAWN, 0);
    if (node == last) break;
  }
  if (first) eqn.set_recalc_flag(first);
}

void ed_mark_changed_at(CEqn& eqn, CEq* box, CEq* before) {
  if (!box) return;
  // The neighbours are looked up in the tree as it is now, so call this after the change. If the
  // box was left empty, the box itself is marked.
  CEq* after = before ? before->m_Next : box->m_Child;
  // The node after the change is marked first so that the row layout
  // starts at the earlier of the two.
  if (after) eqn.set_recalc_flag(after);
  if (before) eqn.set_recalc_flag(before);
  if (!before && !after) eqn.set_recalc_flag(box);
  // Ink of a neighbour may reach past its frame into what was erased, and a
  // template around the change may move its own parts: they are drawn anew.
  for (CEq* neighbour : {before, after})
    if (neighbour) CEqn::eq_set_all_flag(neighbour, EQF_DRAWN, 0);
  for (CEq* node = box->m_Parent; node; node = node->m_Parent)
    if (node->m_Type == EQ_TEMPLATE) CEqn::eq_set_all_flag(node, EQF_DRAWN, 0);
}

bool ed_attach_accent(CEq* ch, CEq* accent) {
  // clang-format off
  switch (accent->m_SubType) {
    case EQACCENT_LEFT: eq_set_left_accent(ch, accent); return true;
    case EQACCENT_RIGHT: eq_set_right_accent(ch, accent); return true;
    case EQACCENT_UPPER: eq_set_upper_accent(ch, accent); return true;
    case EQACCENT_LOWER: eq_set_lower_accent(ch, accent); return true;
    case EQACCENT_THROUGH: eq_set_through_accent(ch, accent); return true;
    // An unknown position leaves the accent unattached, still in the caller's hands.
    default: return false;
  }
  // clang-format on
}
