#pragma once
// The children of a node of a parsed package part, walked from sibling to
// sibling: a document body holds thousands of paragraphs, and the numbered
// items of a node list count from the first child at every step.
#include <xercesc/dom/DOMNode.hpp>

#include "MathMLConvert/xml/CMlXMLNode.h"

template <class Visit>
void ForEachChild(const CMlXMLNode& parent, Visit visit) {
  const xercesc::DOMNode* node = parent.GetDOMNode();
  for (xercesc::DOMNode* child = node ? node->getFirstChild() : nullptr; child; child = child->getNextSibling())
    visit(CMlXMLNode(child));
}
