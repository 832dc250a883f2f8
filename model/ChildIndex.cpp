#include "model/ChildIndex.h"

#include <algorithm>
#include <vector>

#include "model/CEq.h"

namespace child_index {
namespace {

// The index's slots side by side (the block does not move while they are
// read: nothing here allocates).
CEq* const* Slots(const CEqArray& index) { return index.Slots(); }

// Whether slot `i` holds `node` with its list neighbours on either side, the
// ends of the index standing for the ends of the list.
bool HoldsAt(const CEqArray& index, std::int64_t i, const CEq* node, const CEq* prev, const CEq* next) {
  const std::int64_t count = index.Count();
  CEq* const* slots = Slots(index);
  if (slots == nullptr || i < 0 || i >= count || slots[i] != node) return false;
  if (prev == nullptr ? i != 0 : i == 0 || slots[i - 1] != prev) return false;
  return next == nullptr ? i + 1 == count : i + 1 < count && slots[i + 1] == next;
}

// Slots compared at once by the search: a block without an early exit,
// which the compiler turns into vector compares.
constexpr std::int64_t kSearchBlock = 16;

// The first slot holding `node`, or -1.
std::int64_t Search(const CEqArray& index, const CEq* node) {
  CEq* const* slots = Slots(index);
  const std::int64_t count = index.Count();
  if (slots == nullptr) return -1;
  std::int64_t i = 0;
  for (; i + kSearchBlock <= count; i += kSearchBlock) {
    bool any = false;
    for (std::int64_t k = 0; k < kSearchBlock; ++k) any |= slots[i + k] == node;
    if (any) break;
  }
  for (; i < count; ++i)
    if (slots[i] == node) return i;
  return -1;
}

// Where `node`, standing between `prev` and `next`, is held: at `hint` or
// found by a search; -1 when the index does not agree with the list there.
std::int64_t Locate(const CEqArray& index, const CEq* node, const CEq* prev, const CEq* next, std::int64_t hint) {
  // A keystroke moves its node by one slot at most from the hint.
  for (std::int64_t near : {hint, hint + 1, hint - 1})
    if (HoldsAt(index, near, node, prev, next)) return near;
  const std::int64_t found = Search(index, node);
  return HoldsAt(index, found, node, prev, next) ? found : -1;
}

// A long row's index grows by a part of its length at a time: with a step of
// a few slots every few keystrokes would copy the whole index.
constexpr std::uint32_t kGrowthParts = 8;

// The slots a thread keeps for gathering a list between rebuilds: rows
// longer than this are rare, and their gathering is freed after them.
constexpr std::size_t kGatheredSlotsKept = 4096;

// Nodes that also stand in the tab or alignment-mark list.
bool IsListedApart(const CEq* node) { return node->m_Type == EQ_TAB || node->m_Type == EQ_ALIGN; }

}  // namespace

void Rebuild(CEq* box) {
  if (box == nullptr) return;
  // A node without children carries no index at all.
  if (box->m_Child == nullptr) {
    box->DropChildIndex();
    return;
  }
  // The list is walked once: a long row's children lie scattered through
  // memory, each a cache miss, and walking them again to compare them with a
  // kept index, to count them and to fill the index cost a miss each time.
  thread_local std::vector<CEq*> gathered;
  gathered.clear();
  // An index that already lists the children in order is kept (a tree built
  // with its indexes, or taken as content again).
  const CEqChildIndex* kept = box->FindChildIndex();
  CEq* const* keptSlots = kept != nullptr ? kept->m_Array.Slots() : nullptr;
  const std::size_t keptCount = keptSlots != nullptr ? kept->m_Array.Count() : 0;
  for (CEq* child = box->m_Child; child != nullptr; child = child->m_Next) {
    // A kept index most likely holds the very children the list hands over:
    // the links of one a few places on are asked for now, so that the reads
    // overlap where the list alone waits for each in turn. Asking is only a
    // hint: a slot the list no longer holds costs nothing.
    if (const std::size_t ahead = gathered.size() + kSlotsAhead; ahead < keptCount)
      __builtin_prefetch(&keptSlots[ahead]->m_Next);
    gathered.push_back(child);
  }
  const std::size_t count = gathered.size();
  const bool inStep = kept != nullptr && kept->m_Array.Count() == count &&
                      std::equal(gathered.begin(), gathered.end(), kept->m_Array.Slots());
  if (!inStep)
    std::copy(gathered.begin(), gathered.end(), box->EmptiedChildIndex().Filled(static_cast<std::uint32_t>(count)));
  // The list of a very long row is not held on to after it.
  if (gathered.capacity() > kGatheredSlotsKept) gathered = {};
}

CEq* const* Slots(const CEq* parent, std::int64_t& count) {
  const CEqChildIndex* index = parent != nullptr ? parent->FindChildIndex() : nullptr;
  CEq* const* slots = index != nullptr ? Slots(index->m_Array) : nullptr;
  count = slots != nullptr ? index->m_Array.Count() : 0;
  return slots;
}

std::int32_t Find(CEq* parent, CEq* node, std::int32_t hint) {
  if (parent == nullptr || node == nullptr || node->m_Parent != parent) return -1;
  const CEqChildIndex* index = parent->FindChildIndex();
  if (index == nullptr) return -1;
  return static_cast<std::int32_t>(Locate(index->m_Array, node, node->m_Prev, node->m_Next, hint));
}

void Linked(CEq* box, CEq* node, std::int32_t hint) {
  if (box == nullptr || node == nullptr) return;
  CEqArray& index = box->GetChildIndex().m_Array;
  CEq* prev = node->m_Prev;
  CEq* next = node->m_Next;
  // The new node goes where its successor stands, or after its predecessor.
  std::int64_t at = -1;
  if (next != nullptr) {
    const std::int64_t held = Locate(index, next, prev, next->m_Next, hint);
    at = held;
  } else if (prev != nullptr) {
    const std::int64_t held = Locate(index, prev, prev->m_Prev, nullptr, hint - 1);
    at = held < 0 ? -1 : held + 1;
  } else if (index.Count() == 0) {
    at = 0;
  }
  if (at < 0 || IsListedApart(node)) {
    Rebuild(box);
    return;
  }
  if (const std::uint32_t part = index.Count() / kGrowthParts; part > index.Step()) index.SetStep(part);
  index.Insert(static_cast<std::uint32_t>(at), &node, 1);
}

void Cut(CEq* box, CEq* node, CEq* before, std::int32_t hint) {
  if (box == nullptr || node == nullptr) return;
  CEq* after = before != nullptr ? before->m_Next : box->m_Child;
  CEqChildIndex* held = box->FindChildIndex();
  if (held == nullptr || box->m_Child == nullptr) {
    Rebuild(box);
    return;
  }
  CEqArray& index = held->m_Array;
  const std::int64_t at = Locate(index, node, before, after, hint);
  if (at < 0 || IsListedApart(node)) {
    Rebuild(box);
    return;
  }
  index.Delete(static_cast<std::uint32_t>(at), 1);
}

}  // namespace child_index
