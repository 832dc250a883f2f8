/*
 * Keeps a set of equation nodes with two structures over the same items: a red-black tree that
 * finds an item by its node, and a doubly linked list that holds the order of adding. Each item
 * sits in both, so adding and deleting must change both together. The list runs between two
 * sentinel members that are never in the tree.
 */
#include "model/CEqNudgeList.h"

#include <cstdint>

std::int16_t __rb_nudge_cmp(void* a, void* b) {
  const auto left = reinterpret_cast<std::uintptr_t>(static_cast<CEqNudgeNode*>(a)->m_Eq);
  const auto right = reinterpret_cast<std::uintptr_t>(static_cast<CEqNudgeNode*>(b)->m_Eq);
  if (left < right) return -1;
  if (left > right) return 1;
  return 0;
}

void __rb_nudge_free(void* item) { delete static_cast<CEqNudgeNode*>(item); }

CEqNudgeList::CEqNudgeList() : HRBTree<CEqNudgeNode>(__rb_nudge_cmp, __rb_nudge_free) { link_sentinels(); }

CEqNudgeList::~CEqNudgeList() = default;

void CEqNudgeList::link_sentinels() {
  m_HeadNode.m_PrevNode = nullptr;
  m_HeadNode.m_NextNode = &m_TailNode;
  m_TailNode.m_PrevNode = &m_HeadNode;
  m_TailNode.m_NextNode = nullptr;
}

int CEqNudgeList::Add(CEq* eq) {
  if (!eq) return 0;
  auto* item = new CEqNudgeNode(eq);
  if (!rb_insert(m_Head, item, m_Compare)) {
    delete item;
    return 0;
  }
  // The sentinels spare an empty-list case: the first item finds the head as its previous node.
  item->m_PrevNode = m_TailNode.m_PrevNode;
  item->m_NextNode = &m_TailNode;
  m_TailNode.m_PrevNode->m_NextNode = item;
  m_TailNode.m_PrevNode = item;
  return 1;
}

int CEqNudgeList::Delete(CEq* eq) {
  if (!eq) return 0;
  CEqNudgeNode key(eq);
  rb_tree_t* found = rb_search(m_Head, &key, m_Compare);
  if (!found) return 0;
  auto* item = static_cast<CEqNudgeNode*>(found->m_Item);
  // Unlink before rb_delete, which is handed the function that deletes the item.
  item->m_PrevNode->m_NextNode = item->m_NextNode;
  item->m_NextNode->m_PrevNode = item->m_PrevNode;
  rb_delete(m_Head, &key, m_Compare, m_Free);
  return 1;
}

int CEqNudgeList::Delete_All() {
  rb_init();
  // Without this the sentinels would keep pointing at the old items.
  link_sentinels();
  return 1;
}

CEqNudgeNode* CEqNudgeList::First() const { return Next(&m_HeadNode); }

CEqNudgeNode* CEqNudgeList::Next(const CEqNudgeNode* node) const {
  if (!node || !node->m_NextNode || node->m_NextNode == &m_TailNode) return nullptr;
  return node->m_NextNode;
}

bool CEqNudgeList::Contains(CEq* eq) const {
  CEqNudgeNode key(eq);
  return eq && rb_search(m_Head, &key, m_Compare) != nullptr;
}
