#pragma once
// The child nodes of one element, gathered once so that the readers reach
// node i, and the n-th element from a node on, without walking the list
// again: a row of many thousand children stays linear to read.
#include <vector>

#include "MathMLConvert/xml/CMlXMLNode.h"

class MathMLChildren {
 public:
  MathMLChildren() = default;
  explicit MathMLChildren(const CMlXMLNode& parent);

  // Every child node, elements, text and comments alike.
  int GetLength() const { return static_cast<int>(m_nodes.size()); }
  // An empty node outside the list.
  CMlXMLNode GetItem(int index) const;
  bool IsElement(int index) const;

  // Element nodes from list index start to the end.
  int ElementCountFrom(int start) const;
  // The n-th element (from 1) counted from list index start, and its index in
  // the list; false when there are fewer.
  bool ElementFrom(int n, int start, CMlXMLNode& out, int* index = nullptr) const;
  // List index of the first element after index, or -1.
  int NextElementAfter(int index) const;

 private:
  int ElementsBefore(int start) const;

  std::vector<CMlXMLNode> m_nodes;
  std::vector<int> m_elementIndexes;  // list indexes of the element nodes, in order
  std::vector<int> m_elementsBefore;  // per list index: element nodes before it
};
