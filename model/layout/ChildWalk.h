#pragma once
// A walk over a node's children that takes each next child from the node's
// child index, so that on a long row reaching a child does not wait on the
// link read from the one before it. The links stay the truth: each one is
// compared with the index, and from the first place where the two disagree
// the walk follows the links alone.
#include "model/CEq.h"
#include "model/ChildIndex.h"

#include <cstdint>

namespace vorne::layout {

// What a walk asks for ahead of the child it visits: the links only (the
// driver's walks read little else), or also the parts a row's placement reads
// and writes, a frame and a baseline two and three cache lines past the
// links. On a long row the children lie far apart, each read from memory:
// asked for together, the reads overlap instead of waiting one after another.
struct AskLinks {
  void operator()(const CEq* child) const { __builtin_prefetch(&child->m_Next); }
};
struct AskPlacement {
  void operator()(const CEq* child) const {
    __builtin_prefetch(&child->m_Next);
    __builtin_prefetch(&child->m_Fixed, 1);
    __builtin_prefetch(&child->m_Frame, 1);
    __builtin_prefetch(&child->m_Baseline);
  }
};

// Calls visit(child) for `first` and every later sibling, in order, until a
// visit returns false. The visit may lay the child out but must not relink
// the children. `hint` is where `first` may stand in the index; the result
// is where it stands, -1 when the index does not hold it. `heldToEnd`, when
// given, tells whether every child visited stood where the index has it and
// the walk reached the end of the list or was stopped by the visit there.
template <class Ask = AskLinks, class Visit>
std::int32_t ForEachChildFrom(CEq* parent, CEq* first, Visit&& visit, std::int32_t hint = -1,
                              bool* heldToEnd = nullptr) {
  CEq* c = first;
  std::int64_t count = 0;
  CEq* const* slots = child_index::Slots(parent, count);
  const std::int32_t at = slots != nullptr && c != nullptr ? child_index::Find(parent, c, hint) : -1;
  if (heldToEnd != nullptr) *heldToEnd = false;
  if (at >= 0) {
    // `c` is where the links lead; the child visited is the slot's.
    std::int64_t i = at;
    for (; i < count; ++i) {
      // The children are far apart in memory: a child a few slots on is
      // asked for while this one is visited.
      if (i + child_index::kSlotsAhead < count) Ask{}(slots[i + child_index::kSlotsAhead]);
      CEq* slot = slots[i];
      if (slot != c) break;
      // Equal as they are, the compiler would otherwise reach the child
      // through the link it has just compared, and each step would wait on
      // the one before.
      __asm__("" : "+r"(slot));
      if (!visit(slot)) {
        if (heldToEnd != nullptr) *heldToEnd = true;
        return at;
      }
      c = slot->m_Next;
    }
    if (heldToEnd != nullptr) *heldToEnd = i == count && c == nullptr;
  }
  for (; c != nullptr; c = c->m_Next)
    if (!visit(c)) break;
  return at;
}

// How many children a walk follows by their links before it turns to the
// index: most nodes have a few children, and the index, a separate block
// behind the node's rare parts, would cost them a read from memory more
// than the links do.
constexpr std::int32_t kLinksBeforeIndex = 32;

// Calls visit(child) for `first` and every later sibling until a visit
// returns false: by the links for a short stretch, and on a long row from
// the index, asking ahead for what `Ask` names. The visit may lay the child
// out but must not relink the children.
template <class Ask = AskLinks, class Visit>
void ForEachChildWhile(CEq* parent, CEq* first, Visit&& visit) {
  CEq* c = first;
  std::int32_t passed = 0;
  for (; c != nullptr && passed < kLinksBeforeIndex; c = c->m_Next, ++passed)
    if (!visit(c)) return;
  // From the first child on, the index holds `c` where the walk counted it.
  if (c != nullptr && parent != nullptr)
    ForEachChildFrom<Ask>(parent, c, visit, first == parent->m_Child ? passed : -1);
  else
    for (; c != nullptr; c = c->m_Next)
      if (!visit(c)) return;
}

// Every child of `parent`, in order.
template <class Ask = AskLinks, class Visit>
void ForEachChild(CEq* parent, Visit&& visit) {
  ForEachChildWhile<Ask>(parent, parent->m_Child, [&](CEq* child) {
    visit(child);
    return true;
  });
}

}  // namespace vorne::layout
