#pragma once
// Adds a new node to its parent with the attribute in force.
#include "MathMLConvert/tree/CMlAttribute.h"
#include "MathMLConvert/tree/CMlTemplate.h"

namespace vorne::spoken {

template <class Node>
Node* Adopt(Node* node, const CMlAttribute& attribute, CMlTemplate* parent) {
  parent->AddChild(node);
  node->SetAttribute(attribute);
  return node;
}

// Moves every child of from into to, in order.
inline void MoveChildren(CMlTemplate* from, CMlTemplate* to) {
  for (CMlBase* child : from->Children()) to->AddChild(child);
  from->RemoveAllChildren();
}

}  // namespace vorne::spoken
