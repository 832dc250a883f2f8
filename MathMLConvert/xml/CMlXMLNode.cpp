/*
 * Reads and changes single nodes through wrappers that refer either to a DOM node or to a store
 * and an index within it. The methods branch on the store pointer, and the store branch is shaped
 * to answer as the DOM would, so callers need not know which kind they hold. An empty wrapper
 * takes the DOM branch, where null checks give an empty result. Strings are returned as copies,
 * while node lists look up the children anew when asked. Node names also depend on a prefix kept
 * per thread, which must be set on the thread that reads them.
 */
#include "MathMLConvert/xml/CMlXMLNode.h"

#include <xercesc/dom/DOMComment.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMEntityReference.hpp>
#include <xercesc/dom/DOMNodeList.hpp>
#include <xercesc/dom/DOMText.hpp>
#include <xercesc/util/XMLString.hpp>

#include "MathMLConvert/xml/XmlText.h"

using vorne::xml::DomText;
using vorne::xml::FromDom;
using vorne::xml::kFirstPrintableCode;
using vorne::xml::kLastSevenBitCode;
using vorne::xml::kNoXmlNode;
using vorne::xml::ToUtf8;
using vorne::xml::XmlStoreAttribute;
using vorne::xml::XmlStoreNode;

thread_local std::string CMlXMLNode::m_strPrefix;
// Zero means that names are read unchanged. It mirrors the size of m_strPrefix, so the two must
// change together, as SetPrefix does.
thread_local int CMlXMLNode::m_iPrefixLength = 0;

namespace {

// Attributes exist on elements alone, and the node type is what makes the downcast valid. Null and
// other kinds of node both give null, so callers need a single test.
xercesc::DOMElement* AsElement(xercesc::DOMNode* node) {
  if (node == nullptr || node->getNodeType() != xercesc::DOMNode::ELEMENT_NODE) return nullptr;
  return static_cast<xercesc::DOMElement*>(node);
}

// The UTF-8 of INVISIBLE TIMES: a text read back that begins with it reads as empty.
const char* const kInvisibleTimesUtf8 = "\xE2\x81\xA2";

// Text shorter than three bytes simply fails to match and is returned whole. The result is a copy,
// so it does not depend on the store afterwards.
std::string ReadBack(std::string_view text) {
  return text.compare(0, 3, kInvisibleTimesUtf8) == 0 ? std::string() : std::string(text);
}

// Text, comments and CDATA sections have no name of their own in the store and get the fixed names
// the DOM standard gives them. The view may point into the store, so callers copy it before
// returning.
std::string_view StoreNodeName(const vorne::xml::XmlNodeStore& store, const XmlStoreNode& node) {
  switch (node.type) {
    case kXmlNodeText: return "#text";
    case kXmlNodeComment: return "#comment";
    case kXmlNodeCDataSection: return "#cdata-section";
    default: return store.Text(node.name);
  }
}

// In the DOM the other kinds of node, such as elements, have a null value; GetNodeValue turns this
// into an empty string.
bool HoldsValue(const XmlStoreNode& node) {
  return node.type == kXmlNodeText || node.type == kXmlNodeComment || node.type == kXmlNodeCDataSection ||
         node.type == kXmlNodeProcessingInstruction;
}

// Null means either that the node is not an element or that it has no such attribute; the callers
// treat both alike.
const XmlStoreAttribute* StoreAttribute(const vorne::xml::XmlNodeStore& store, vorne::xml::XmlNodeIndex index,
                                        const std::string& name) {
  if (store.Node(index).type != kXmlNodeElement) return nullptr;
  return store.FindAttribute(index, name);
}

}  // namespace

void CMlXMLNode::SetPrefix(const std::string& prefix) {
  m_strPrefix = prefix;
  m_iPrefixLength = static_cast<int>(prefix.size());
}

int CMlXMLNode::GetNodeType() const {
  if (const XmlStoreNode* node = StoreNode()) return node->type;
  if (m_pNode == nullptr) return kXmlNodeNone;
  const int type = m_pNode->getNodeType();
  // The DOM's type numbers are passed through as they are, so one outside the known range reads as
  // no node.
  return type >= kXmlNodeElement && type <= kXmlNodeNotation ? type : kXmlNodeNone;
}

std::string CMlXMLNode::GetNodeName() const {
  const XmlStoreNode* node = StoreNode();
  if (m_pNode == nullptr && node == nullptr) return std::string();
  std::string name = node != nullptr ? ReadBack(StoreNodeName(*m_pStore, *node)) : FromDom(m_pNode->getNodeName());
  // Only a leading match is cut: with the prefix "m:", "m:mi" becomes "mi", while "mi" and "#text"
  // stay as they are.
  if (m_iPrefixLength != 0 && name.compare(0, m_strPrefix.size(), m_strPrefix) == 0) name.erase(0, m_strPrefix.size());
  return name;
}

std::string CMlXMLNode::GetNodeValue() const {
  if (const XmlStoreNode* node = StoreNode())
    return HoldsValue(*node) ? ReadBack(m_pStore->Text(node->value)) : std::string();
  return m_pNode == nullptr ? std::string() : FromDom(m_pNode->getNodeValue());
}

bool CMlXMLNode::IsMultiByte() const {
  // The cast to unsigned char is needed because char may be signed: byte 0xE2 would then be -30
  // and would not count as above the limit.
  if (const XmlStoreNode* node = StoreNode()) {
    // A UTF-16 unit above 126 is a byte above 126 in UTF-8.
    for (char c : m_pStore->Text(node->value))
      if (static_cast<unsigned char>(c) > kLastSevenBitCode) return true;
    return false;
  }
  const XMLCh* value = m_pNode == nullptr ? nullptr : m_pNode->getNodeValue();
  if (value == nullptr) return false;
  for (; *value != 0; ++value)
    if (*value > kLastSevenBitCode) return true;
  return false;
}

bool CMlXMLNode::GetMultiByte(bool& isMultiByte, unsigned short& code, std::string& text,
                              unsigned long& position) const {
  // Declared outside the if because value points into it until the end of the call. The store's
  // UTF-8 is converted so that position counts UTF-16 units for both kinds of node.
  std::u16string storeValue;
  if (const XmlStoreNode* node = StoreNode())
    storeValue = vorne::xml::ToUtf16(std::string(m_pStore->Text(node->value)));
  // For an empty wrapper storeValue is still empty, so the length is 0 and the call reports the
  // end.
  const XMLCh* value =
      m_pNode == nullptr ? reinterpret_cast<const XMLCh*>(storeValue.c_str()) : m_pNode->getNodeValue();
  const unsigned long length = value == nullptr ? 0 : xercesc::XMLString::stringLen(value);
  while (position < length && value[position] < kFirstPrintableCode) ++position;
  // At the end the other outputs keep what they held, so the caller must test the result before
  // using them. For "a b" from position 0, the first call gives "a" and position 1, the second
  // skips the blank, gives "b" and position 3, and the third returns true.
  if (position >= length) return true;
  code = value[position];
  isMultiByte = code > kLastSevenBitCode;
  // The added zero ends the string, as FromDom is given no length.
  const XMLCh single[2] = {value[position], 0};
  text = FromDom(single);
  ++position;
  return false;
}

// Tells a missing attribute from one that is present but empty, which GetAttrValue reads alike.
bool CMlXMLNode::IsAttrValue(const std::string& name) const {
  if (m_pStore != nullptr) return StoreAttribute(*m_pStore, m_index, name) != nullptr;
  xercesc::DOMElement* element = AsElement(m_pNode);
  return element != nullptr && element->getAttributeNode(DomText(name).get()) != nullptr;
}

std::string CMlXMLNode::GetAttrValue(const std::string& name) const {
  if (m_pStore != nullptr) {
    const XmlStoreAttribute* attribute = StoreAttribute(*m_pStore, m_index, name);
    return attribute == nullptr ? std::string() : ReadBack(m_pStore->Text(attribute->value));
  }
  xercesc::DOMElement* element = AsElement(m_pNode);
  if (element == nullptr) return std::string();
  return FromDom(element->getAttribute(DomText(name).get()));
}

unsigned short CMlXMLNode::GetAttrValueCode(const std::string& name) const {
  if (m_pStore != nullptr) {
    const XmlStoreAttribute* attribute = StoreAttribute(*m_pStore, m_index, name);
    if (attribute == nullptr) return 0;
    // The first UTF-16 unit is wanted, not the first byte. ReadBack is not applied, so a value
    // starting with the bytes E2 81 A2 gives 0x2062 here although GetAttrValue reads it as empty.
    const std::u16string units = vorne::xml::ToUtf16(std::string(m_pStore->Text(attribute->value)));
    return units.empty() ? 0 : units[0];
  }
  xercesc::DOMElement* element = AsElement(m_pNode);
  if (element == nullptr) return 0;
  const XMLCh* value = element->getAttribute(DomText(name).get());
  // The DOM gives an empty string for a missing attribute, so value[0] is then the ending zero,
  // the same answer as in the store branch.
  return value == nullptr ? 0 : value[0];
}

CMlXMLNodeList CMlXMLNode::GetNodeList() const {
  if (m_pStore != nullptr) return CMlXMLNodeList(m_pStore, m_index);
  return CMlXMLNodeList(m_pNode == nullptr ? nullptr : m_pNode->getChildNodes());
}

CMlXMLNode CMlXMLNode::AppendChild(CMlXMLNode& child) {
  // One store is enough to enter this branch. Once the two are found equal, neither can be null,
  // so the call through m_pStore has an object. Refusal shows as an empty wrapper.
  if (m_pStore != nullptr || child.m_pStore != nullptr) {
    // nodes of two documents never meet
    if (m_pStore != child.m_pStore || !m_pStore->Append(m_index, child.m_index)) return CMlXMLNode();
    return child;
  }
  if (m_pNode == nullptr || child.m_pNode == nullptr) return CMlXMLNode();
  try {
    return CMlXMLNode(m_pNode->appendChild(child.m_pNode));
  } catch (...) {
    return CMlXMLNode();  // a node of another document, or one that may not go here
  }
}

CMlXMLNode CMlXMLNode::InsertFirst(CMlXMLNode& child) {
  if (m_pStore != nullptr || child.m_pStore != nullptr) {
    if (m_pStore != child.m_pStore || !m_pStore->InsertFirst(m_index, child.m_index)) return CMlXMLNode();
    return child;
  }
  if (m_pNode == nullptr || child.m_pNode == nullptr) return CMlXMLNode();
  try {
    // When there are no children yet, getFirstChild is null, and insertBefore with a null
    // reference appends.
    return CMlXMLNode(m_pNode->insertBefore(child.m_pNode, m_pNode->getFirstChild()));
  } catch (...) {
    return CMlXMLNode();
  }
}

CMlXMLNode CMlXMLNode::GetParentNode() const {
  // A parent of kNoXmlNode becomes an empty wrapper in the constructor.
  if (const XmlStoreNode* node = StoreNode()) return CMlXMLNode(m_pStore, node->parent);
  return CMlXMLNode(m_pNode == nullptr ? nullptr : m_pNode->getParentNode());
}

// Defined here, like the three constructors further down, because the header only declares the DOM
// classes, and converting to DOMNode needs their full definitions.
CMlXMLElement::CMlXMLElement(xercesc::DOMElement* element) : CMlXMLNode(element) {}

void CMlXMLElement::SetAttribute(std::string_view name, std::string_view value) {
  if (m_pStore != nullptr) {
    m_pStore->SetAttribute(m_index, name, value);  // a name that is not an XML name sets nothing
    return;
  }
  xercesc::DOMElement* element = AsElement(m_pNode);
  if (element == nullptr) return;
  try {
    // The temporary strings and their converted forms live until the end of this statement, which
    // covers the call.
    element->setAttribute(DomText(std::string(name)).get(), DomText(std::string(value)).get());
  } catch (...) {
    // not a valid attribute name: nothing is set
  }
}

CMlXMLText::CMlXMLText(xercesc::DOMText* text) : CMlXMLNode(text) {}

CMlXMLComment::CMlXMLComment(xercesc::DOMComment* comment) : CMlXMLNode(comment) {}

CMlXMLEntityReference::CMlXMLEntityReference(xercesc::DOMEntityReference* reference) : CMlXMLNode(reference) {}

int CMlXMLNodeList::GetLength() const {
  if (m_pStore != nullptr) {
    int length = 0;
    // The store keeps no count here, so the chain of siblings is walked on each call.
    for (auto child = m_pStore->Node(m_parent).firstChild; child != kNoXmlNode; child = m_pStore->Node(child).next)
      ++length;
    return length;
  }
  return m_pList == nullptr ? 0 : static_cast<int>(m_pList->getLength());
}

CMlXMLNode CMlXMLNodeList::GetItem(int index) const {
  if (m_pStore != nullptr) {
    if (index < 0) return CMlXMLNode();
    auto child = m_pStore->Node(m_parent).firstChild;
    // Walks from the first child each time: index 2 follows next twice. Running off the end leaves
    // kNoXmlNode, which makes the wrapper empty.
    for (int position = 0; child != kNoXmlNode && position < index; ++position) child = m_pStore->Node(child).next;
    return CMlXMLNode(m_pStore, child);
  }
  // A negative index is refused before the cast, as XMLSize_t is unsigned and would turn -1 into a
  // huge number.
  if (m_pList == nullptr || index < 0) return CMlXMLNode();
  return CMlXMLNode(m_pList->item(static_cast<XMLSize_t>(index)));
}
