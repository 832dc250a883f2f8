#pragma once
// Thin wrappers over the nodes of a document: DOM nodes of a parsed document,
// or nodes of the store a built document keeps. A wrapper owns nothing: every
// node belongs to its document, and a wrapper is valid as long as that
// document lives. An empty wrapper answers every question with nothing.

#include <string>
#include <string_view>

#include <xercesc/util/XercesDefs.hpp>

#include "MathMLConvert/xml/XmlNodeStore.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMNode;
class DOMElement;
class DOMText;
class DOMComment;
class DOMEntityReference;
class DOMNodeList;
XERCES_CPP_NAMESPACE_END

class CMlXMLNodeList;

class CMlXMLNode {
 public:
  CMlXMLNode() = default;
  explicit CMlXMLNode(xercesc::DOMNode* node) : m_pNode(node) {}
  CMlXMLNode(vorne::xml::XmlNodeStore* store, vorne::xml::XmlNodeIndex index)
      : m_pStore(index == vorne::xml::kNoXmlNode ? nullptr : store), m_index(index) {}
  // Not virtual: a wrapper is a few words handed around by value, never
  // owned through a base pointer, and so is copied as plain data.
  ~CMlXMLNode() = default;
  CMlXMLNode(const CMlXMLNode&) = default;
  CMlXMLNode& operator=(const CMlXMLNode&) = default;

  bool IsEmpty() const { return m_pNode == nullptr && m_pStore == nullptr; }
  // The DOM node of a parsed document; null for a node of a built one.
  xercesc::DOMNode* GetDOMNode() const { return m_pNode; }
  // Whether both wrappers hold the same node (both empty counts too).
  bool IsSameNode(const CMlXMLNode& other) const {
    return m_pNode == other.m_pNode && m_pStore == other.m_pStore && (m_pStore == nullptr || m_index == other.m_index);
  }
  vorne::xml::XmlNodeStore* GetStore() const { return m_pStore; }
  vorne::xml::XmlNodeIndex GetStoreIndex() const { return m_index; }

  int GetNodeType() const;
  // The node name without the namespace prefix set by SetPrefix.
  std::string GetNodeName() const;
  std::string GetNodeValue() const;
  // Whether any UTF-16 unit of the value lies above 126.
  bool IsMultiByte() const;
  // Steps through the value from position, skipping blanks and control
  // characters; true when the end is reached, else the next character.
  bool GetMultiByte(bool& isMultiByte, unsigned short& code, std::string& text, unsigned long& position) const;
  bool IsAttrValue(const std::string& name) const;
  std::string GetAttrValue(const std::string& name) const;
  unsigned short GetAttrValueCode(const std::string& name) const;
  CMlXMLNodeList GetNodeList() const;
  CMlXMLNode AppendChild(CMlXMLNode& child);
  CMlXMLNode InsertFirst(CMlXMLNode& child);
  CMlXMLNode GetParentNode() const;

  // The namespace prefix ("m:", "mml:" or empty) that node names are read
  // without. Per thread: a MathML import sets it before it walks.
  static void SetPrefix(const std::string& prefix);
  static thread_local std::string m_strPrefix;
  static thread_local int m_iPrefixLength;

 protected:
  const vorne::xml::XmlStoreNode* StoreNode() const { return m_pStore == nullptr ? nullptr : &m_pStore->Node(m_index); }

  xercesc::DOMNode* m_pNode = nullptr;
  vorne::xml::XmlNodeStore* m_pStore = nullptr;
  vorne::xml::XmlNodeIndex m_index = vorne::xml::kNoXmlNode;
};

class CMlXMLElement : public CMlXMLNode {
 public:
  CMlXMLElement() = default;
  explicit CMlXMLElement(xercesc::DOMElement* element);
  CMlXMLElement(vorne::xml::XmlNodeStore* store, vorne::xml::XmlNodeIndex index) : CMlXMLNode(store, index) {}

  // Sets or replaces the attribute; a name the DOM refuses is ignored.
  void SetAttribute(std::string_view name, std::string_view value);
  // The same for a writer's own attribute names, which it knows are XML
  // names: a built document sets them without looking at the name.
  void SetNamedAttribute(std::string_view name, std::string_view value) {
    if (m_pStore != nullptr)
      m_pStore->SetNamedAttribute(m_index, name, value);
    else
      SetAttribute(name, value);
  }
};

class CMlXMLText : public CMlXMLNode {
 public:
  CMlXMLText() = default;
  explicit CMlXMLText(xercesc::DOMText* text);
  CMlXMLText(vorne::xml::XmlNodeStore* store, vorne::xml::XmlNodeIndex index) : CMlXMLNode(store, index) {}
};

class CMlXMLComment : public CMlXMLNode {
 public:
  CMlXMLComment() = default;
  explicit CMlXMLComment(xercesc::DOMComment* comment);
  CMlXMLComment(vorne::xml::XmlNodeStore* store, vorne::xml::XmlNodeIndex index) : CMlXMLNode(store, index) {}
};

class CMlXMLEntityReference : public CMlXMLNode {
 public:
  CMlXMLEntityReference() = default;
  explicit CMlXMLEntityReference(xercesc::DOMEntityReference* reference);
  CMlXMLEntityReference(vorne::xml::XmlNodeStore* store, vorne::xml::XmlNodeIndex index) : CMlXMLNode(store, index) {}
};

// The children of a node as they are when an item is asked for.
class CMlXMLNodeList {
 public:
  CMlXMLNodeList() = default;
  explicit CMlXMLNodeList(xercesc::DOMNodeList* list) : m_pList(list) {}
  CMlXMLNodeList(vorne::xml::XmlNodeStore* store, vorne::xml::XmlNodeIndex parent)
      : m_pStore(store), m_parent(parent) {}
  ~CMlXMLNodeList() = default;
  CMlXMLNodeList(const CMlXMLNodeList&) = default;
  CMlXMLNodeList& operator=(const CMlXMLNodeList&) = default;

  int GetLength() const;
  // An empty wrapper past the end (or before the start).
  CMlXMLNode GetItem(int index) const;

 private:
  xercesc::DOMNodeList* m_pList = nullptr;
  vorne::xml::XmlNodeStore* m_pStore = nullptr;
  vorne::xml::XmlNodeIndex m_parent = vorne::xml::kNoXmlNode;
};
