/*
 * Rebuilds a parsed DOM subtree inside a node store. The node's type picks the store call, with
 * every string turned into UTF-8 on the way. Only elements go on to the attribute and child steps;
 * the other kinds return as soon as they are made, so an entity reference keeps its name but not
 * its expansion.
 */
#include "MathMLConvert/xml/DomToStore.h"

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/dom/DOMNode.hpp>

#include "MathMLConvert/xml/CMlXMLNode.h"
#include "MathMLConvert/xml/XmlText.h"

namespace vorne::xml {

namespace {

void CopyAttributes(XmlNodeStore& store, XmlNodeIndex element, const xercesc::DOMNode* node) {
  const xercesc::DOMNamedNodeMap* attributes = node->getAttributes();
  if (attributes == nullptr) return;
  for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
    const auto* attribute = static_cast<const xercesc::DOMAttr*>(attributes->item(i));
    if (!attribute->getSpecified()) continue;
    store.SetAttribute(element, ToUtf8(attribute->getNodeName()), ToUtf8(attribute->getNodeValue()),
                       ToUtf8(attribute->getNamespaceURI()));
  }
}

}  // namespace

XmlNodeIndex CopyDomNode(XmlNodeStore& store, const xercesc::DOMNode* node, bool deep) {
  if (node == nullptr) return kNoXmlNode;
  XmlNodeIndex copy = kNoXmlNode;
  switch (node->getNodeType()) {
    case xercesc::DOMNode::ELEMENT_NODE:
      copy = store.AddNamespaceElement(ToUtf8(node->getNodeName()), ToUtf8(node->getNamespaceURI()),
                                       ToUtf8(node->getPrefix()));
      // A name the store refuses gives kNoXmlNode, and the element is then dropped with its
      // attributes and its whole subtree.
      if (copy != kNoXmlNode) CopyAttributes(store, copy, node);
      break;
    case xercesc::DOMNode::TEXT_NODE: return store.AddText(ToUtf8(node->getNodeValue()));
    case xercesc::DOMNode::COMMENT_NODE: return store.AddComment(ToUtf8(node->getNodeValue()));
    case xercesc::DOMNode::ENTITY_REFERENCE_NODE: return store.AddEntityReference(ToUtf8(node->getNodeName()));
    case xercesc::DOMNode::CDATA_SECTION_NODE:
      return store.AddRaw(kXmlNodeCDataSection, std::string(), ToUtf8(node->getNodeValue()));
    case xercesc::DOMNode::PROCESSING_INSTRUCTION_NODE:
      return store.AddRaw(kXmlNodeProcessingInstruction, ToUtf8(node->getNodeName()), ToUtf8(node->getNodeValue()));
    default: return kNoXmlNode;
  }
  // Each child is copied outside the tree, then appended, which keeps document order. For a child
  // that could not be copied, Append gets kNoXmlNode and refuses it, so its siblings still go in.
  if (deep && copy != kNoXmlNode)
    for (const xercesc::DOMNode* child = node->getFirstChild(); child != nullptr; child = child->getNextSibling())
      store.Append(copy, CopyDomNode(store, child, true));
  return copy;
}

}  // namespace vorne::xml
