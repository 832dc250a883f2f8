#pragma once
// Walks over the editor's node lists that the TeX reader and writer share.
#include "model/CEq.h"

namespace vorne::tex {

// Flag of a large operator that takes what follows it as its operand.
inline constexpr uint32_t kTakesFollowing = EQF_TEX4;
// Symbol codes of the wide hat and the wide triangle accents.
inline constexpr int32_t kWideHatCode = 704;
inline constexpr int32_t kWideTriangleCode = 706;

// The first node of the list the node stands in.
inline CEq* FirstOf(CEq* node) {
  while (node && node->m_Prev) node = node->m_Prev;
  return node;
}

// The node's n-th child, counted from 1; null when it has fewer.
inline CEq* Child(CEq* node, int n) {
  CEq* child = node ? node->m_Child : nullptr;
  for (int i = 1; child && i < n; ++i) child = child->m_Next;
  return child;
}

}  // namespace vorne::tex
