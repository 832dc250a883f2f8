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

// How many slots ahead of the child it visits the walk asks for a child's
// links: about as many as the memory serves at once.
constexpr std::int64_t kWalkAhead = 8;

// Calls visit(child) for `first` and every later sibling, in order, until a
// visit returns false. The visit may lay the child out but must not relink
// the children. `hint` is where `first` may stand in the index; the result
// is where it stands, -1 when the index does not hold it. `heldToEnd`, when
// given, tells whether every child visited stood where the index has it and
// the walk reached the end of the list or was stopped by the visit there.
template <class Visit>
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
      // The children are far apart in memory: the links a few slots on are
      // asked for while this one is visited.
      if (i + kWalkAhead < count) __builtin_prefetch(&slots[i + kWalkAhead]->m_Next);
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

}  // namespace vorne::layout
