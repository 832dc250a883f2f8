#pragma once
// A box's child index (`m_Array`, with its tab and alignment-mark lists)
// kept in step with one node linked into or cut from the child list, so that
// a keystroke does not rebuild the index of a long row. Each update checks
// that the index agreed with the list around the change and rebuilds it from
// the list otherwise; the result is always what a rebuild gives.
#include <cstdint>

class CEq;

namespace child_index {

// How many slots ahead of the child a walk over the index is at it asks for
// a child's links: about as many reads as the memory serves at once.
constexpr std::int64_t kSlotsAhead = 8;

// The index made anew from the child list.
void Rebuild(CEq* box);

// Where `node` stands in `parent`'s child index, trying `hint` first; -1 when
// the index does not hold it between its list neighbours.
std::int32_t Find(CEq* parent, CEq* node, std::int32_t hint = -1);

// The index's slots and how many there are (null and 0 without an index).
// Valid until the index next changes.
CEq* const* Slots(const CEq* parent, std::int64_t& count);

// `node` has just been linked into `box`'s child list.
void Linked(CEq* box, CEq* node, std::int32_t hint = -1);

// `node` has just been cut from `box`'s child list, where it stood after
// `before` (null at the start of the list).
void Cut(CEq* box, CEq* node, CEq* before, std::int32_t hint = -1);

}  // namespace child_index
