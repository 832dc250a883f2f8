// The nodes of one equation that carry a nudge offset: a tree for lookup by
// node and a list for walking them in the order they were added.
#pragma once

#include <cstdint>

#include "foundation/RBTree.h"

class CEq;

class CEqNudgeNode {
 public:
  explicit CEqNudgeNode(CEq* eq = nullptr) : m_Eq(eq) {}
  virtual ~CEqNudgeNode() = default;

  CEq* m_Eq;
  CEqNudgeNode* m_PrevNode = nullptr;
  CEqNudgeNode* m_NextNode = nullptr;
};

// Orders items by the address of their node.
std::int16_t __rb_nudge_cmp(void* a, void* b);
// Deletes an item.
void __rb_nudge_free(void* item);

class CEqNudgeList : public HRBTree<CEqNudgeNode> {
 public:
  CEqNudgeList();
  ~CEqNudgeList() override;
  CEqNudgeList(const CEqNudgeList&) = delete;
  CEqNudgeList& operator=(const CEqNudgeList&) = delete;

  int Add(CEq* eq);
  int Delete(CEq* eq);
  int Delete_All();

  // Walking in insertion order: First() then Next() until null.
  CEqNudgeNode* First() const;
  CEqNudgeNode* Next(const CEqNudgeNode* node) const;
  bool Contains(CEq* eq) const;

  CEqNudgeNode m_HeadNode;
  CEqNudgeNode m_TailNode;

 private:
  void link_sentinels();
};
