#include "MathMLConvert/mathmlimport/MathMLChildren.h"

#include <xercesc/dom/DOMNode.hpp>

MathMLChildren::MathMLChildren(const CMlXMLNode& parent) {
  xercesc::DOMNode* node = parent.IsEmpty() ? nullptr : parent.GetDOMNode()->getFirstChild();
  for (; node != nullptr; node = node->getNextSibling()) {
    m_elementsBefore.push_back(static_cast<int>(m_elementIndexes.size()));
    if (node->getNodeType() == xercesc::DOMNode::ELEMENT_NODE)
      m_elementIndexes.push_back(static_cast<int>(m_nodes.size()));
    m_nodes.emplace_back(node);
  }
}

CMlXMLNode MathMLChildren::GetItem(int index) const {
  if (index < 0 || index >= GetLength()) return CMlXMLNode();
  return m_nodes[index];
}

bool MathMLChildren::IsElement(int index) const { return GetItem(index).GetNodeType() == kXmlNodeElement; }

int MathMLChildren::ElementsBefore(int start) const {
  if (start <= 0) return 0;
  if (start >= GetLength()) return static_cast<int>(m_elementIndexes.size());
  return m_elementsBefore[start];
}

int MathMLChildren::ElementCountFrom(int start) const {
  return static_cast<int>(m_elementIndexes.size()) - ElementsBefore(start);
}

bool MathMLChildren::ElementFrom(int n, int start, CMlXMLNode& out, int* index) const {
  if (n < 1 || n > ElementCountFrom(start)) return false;
  const int at = m_elementIndexes[ElementsBefore(start) + n - 1];
  out = m_nodes[at];
  if (index) *index = at;
  return true;
}

int MathMLChildren::NextElementAfter(int index) const {
  CMlXMLNode ignored;
  int at = -1;
  return ElementFrom(1, index + 1, ignored, &at) ? at : -1;
}
