#pragma once
// One XML document: parsed from memory or built from a root element,
// walked through node wrappers and serialised. Failures are recorded as
// error 2 ("Parse error") with the failing function's name; no exception
// of the XML library reaches the caller. A parsed document is the XML
// library's DOM; a built one lives in our own node store and is written by
// our own serialiser with the library's rules, so building needs no library.

#include <memory>
#include <string>
#include <string_view>

#include "MathMLConvert/xml/CMlXMLNode.h"
#include "MathMLConvert/xml/CMlstring.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
XERCES_CPP_NAMESPACE_END

// Serialiser option of GetXML.
// clang-format off
enum CMlXMLOutputOption : int {
    kXmlOutputCompact = 0,
    kXmlOutputPrettyPrint = 1,
};
// clang-format on

class CMlXMLDocument {
 public:
  CMlXMLDocument();
  virtual ~CMlXMLDocument();
  CMlXMLDocument(const CMlXMLDocument&) = delete;
  CMlXMLDocument& operator=(const CMlXMLDocument&) = delete;

  bool CreateByRoot(const std::string& rootName, const std::string& namespaceUri);
  // Parses the text (UTF-8 unless it declares otherwise); a document
  // without a document element fails. Replaces any earlier document.
  bool CreateByXML(const std::string& text);
  // Why the last CreateByXML refused its text when the text went past a
  // limit of the reader (size, nesting, entities) rather than being broken
  // XML; empty otherwise.
  const std::string& LimitExceeded() const { return m_strLimitExceeded; }
  CMlXMLElement GetRootElement();

  // Elements made from now on are named prefix + ":" + name.
  void SetPrefix(const std::string& prefix);
  CMlXMLElement CreateElement(std::string_view name);
  // CreateElement and the parent's AppendChild in one step: the element, in
  // the tree or outside it as those two leave it.
  CMlXMLElement AppendElement(const CMlXMLNode& parent, std::string_view name);
  CMlXMLText CreateTextNode(const std::string& text);
  CMlXMLText CreateTextNode(std::string&& text);
  // CreateTextNode and the parent's AppendChild in one step, as AppendElement.
  CMlXMLText AppendTextNode(const CMlXMLNode& parent, std::string&& text);
  // The same two steps for a writer's own element names, which it knows are
  // XML names, and for texts it knows are ASCII that XML allows: the built
  // document makes them without looking at them (the writers' every node).
  CMlXMLElement AppendNamedElement(const CMlXMLNode& parent, std::string_view name) {
    if (InStore(parent) && m_strPrefix.empty())
      return CMlXMLElement(m_pStore.get(), m_pStore->AppendNamedElement(parent.GetStoreIndex(), name));
    return AppendElement(parent, name);
  }
  CMlXMLText AppendAsciiText(const CMlXMLNode& parent, std::string_view text) {
    if (InStore(parent)) return CMlXMLText(m_pStore.get(), m_pStore->AppendAsciiText(parent.GetStoreIndex(), text));
    return AppendTextCopy(parent, text);
  }
  // AppendNamedElement and AppendAsciiText under the new element in one
  // step (a token and its text): the element. Its attributes may be set
  // after, as they are kept apart from its children.
  CMlXMLElement AppendTextElement(const CMlXMLNode& parent, std::string_view name, std::string_view text) {
    if (InStore(parent) && m_strPrefix.empty())
      return CMlXMLElement(m_pStore.get(), m_pStore->AppendTextElement(parent.GetStoreIndex(), name, text));
    return AppendTextElementApart(parent, name, text);
  }
  CMlXMLComment CreateComment(const std::string& text);
  CMlXMLEntityReference CreateEntityReference(const std::string& name);
  CMlXMLNode ImportNode(CMlXMLNode& node, bool deep);

  // The document element serialised without an XML declaration; option 1
  // pretty-prints.
  std::string GetXML(int option);
  // One element of a built document serialised compactly with its subtree:
  // where no element above it binds a namespace, the very text it has
  // within the compact text of the whole document. Empty, with error 2, for
  // a parsed document or a node that is not an element of this one.
  std::string GetElementXML(const CMlXMLElement& element);

  // The DOM of a parsed document; null for a built one.
  xercesc::DOMDocument* GetDOMDocument() const { return m_pDocument; }

 private:
  void ReplaceDocument(xercesc::DOMDocument* document);
  // AppendTextNode with a copy of the text: a parsed document's path, kept
  // out of the writers' inline steps.
  CMlXMLText AppendTextCopy(const CMlXMLNode& parent, std::string_view text);
  // AppendTextElement as its two steps: a parsed document's path, or one
  // with a prefix.
  CMlXMLElement AppendTextElementApart(const CMlXMLNode& parent, std::string_view name, std::string_view text);
  // Whether the node is one of this built document's.
  bool InStore(const CMlXMLNode& node) const { return m_pStore != nullptr && node.GetStore() == m_pStore.get(); }
  std::string GetDomXML(int option);

  xercesc::DOMDocument* m_pDocument = nullptr;
  std::unique_ptr<vorne::xml::XmlNodeStore> m_pStore;  // a built document
  std::string m_strPrefix;                             // empty, or a prefix followed by ":"
  std::string m_strLimitExceeded;
};
