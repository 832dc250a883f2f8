/*
 * Builds, parses and writes one XML document that takes one of two forms: a node store filled by
 * CreateByRoot, or a DOM filled by CreateByXML. The two are not held together, and the methods
 * that make or read nodes test the store first and fall back to the DOM. Nodes are handed out as
 * wrappers that point into the document, so a successful CreateByXML, or CreateByRoot whatever its
 * result, leaves earlier wrappers dangling. Until one of the two has succeeded, the methods that
 * make nodes return empty wrappers, and those that read the document record an error.
 */
#include "MathMLConvert/xml/CMlXMLDocument.h"

#include <cstring>
#include <utility>

#include <xercesc/dom/DOMComment.hpp>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMEntityReference.hpp>
#include <xercesc/dom/DOMText.hpp>

#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/xml/DomToStore.h"
#include "MathMLConvert/xml/XmlParser.h"
#include "MathMLConvert/xml/XmlStoreWriter.h"
#include "MathMLConvert/xml/XmlText.h"
#include "platform/core/Limits.h"

using vorne::xml::DomText;
using vorne::xml::FromDom;
using vorne::xml::kNoXmlNode;
using vorne::xml::XmlNodeStore;
using vorne::xml::XmlParseOutcome;

namespace {

// The operation's name, which a limit's words follow after ": ".
const char* const kCreateByXmlName = "CMlXMLDocument::CreateByXML";
const char* const kCreateByXmlNoLibrary = "CMlXMLDocument::CMlXMLDocument";
const char* const kCreateByXmlFailed = "CMlXMLDocument::CreateByXML XML Exception";
const char* const kCreateByXmlDomFailed = "CMlXMLDocument::CreateByXML DOM Exception";
// What a limit of the reader says after the operation's name.
const std::string kCreateByXmlTooDeepText = "CMlXMLDocument::CreateByXML: elements are nested more than " +
                                            std::to_string(vorne::limits::kMaxXmlNestingDepth) + " deep";
// Points into the string above, which must be defined earlier in this file and stay unchanged for
// the pointer to hold. Within one file such constants are initialised in the order they are
// written.
const char* const kCreateByXmlTooDeep = kCreateByXmlTooDeepText.c_str();
// Like the other limit texts, this must begin with kCreateByXmlName and ": ", because CreateByXML
// cuts off exactly that many characters to get the text for LimitExceeded.
const char* const kCreateByXmlOverLimit =
    "CMlXMLDocument::CreateByXML: it holds more text, or a larger entity, than is read";
const std::string kCreateByXmlTooManyAttributesText = "CMlXMLDocument::CreateByXML: an element has more than " +
                                                      std::to_string(vorne::limits::kMaxXmlAttributesPerElement) +
                                                      " attributes";
const char* const kCreateByXmlTooManyAttributes = kCreateByXmlTooManyAttributesText.c_str();
const std::string kCreateByXmlTooManyNamespacesText = "CMlXMLDocument::CreateByXML: more than " +
                                                      std::to_string(vorne::limits::kMaxXmlNamespacesInScope) +
                                                      " namespace declarations are in force at one element";
const char* const kCreateByXmlTooManyNamespaces = kCreateByXmlTooManyNamespacesText.c_str();
const char* const kCreateByXmlNoMemory = "CMlXMLDocument::CreateByXML: not enough memory";
const char* const kCreateByXmlNoElement =
    "CMlXMLDocument::CreateByXML DOM Element Error or Could not get DTD from the path.";
const char* const kXmlNamespacesNamespaceUri = "http://www.w3.org/2000/xmlns/";
const char* const kXmlNamespaceUri = "http://www.w3.org/XML/1998/namespace";

// Whether the DOM would make a document element of that qualified name in
// that namespace: a prefix needs a namespace, and the reserved prefixes
// their own.
bool IsRootNameAllowed(const std::string& name, const std::string& namespaceUri) {
  // The tests below take the name to be an XML name already, so they look at the colon and the
  // prefix alone.
  if (!vorne::xml::IsXmlName(name)) return false;
  const std::size_t colon = name.find(':');
  if (colon == std::string::npos) return name != "xmlns" || namespaceUri == kXmlNamespacesNamespaceUri;
  // Refuses ":math", "m:" and "a:b:c", whose parts would be empty or more than two, and also
  // "m:math" when no namespace is given to bind the prefix to.
  if (colon == 0 || colon + 1 == name.size() || name.find(':', colon + 1) != std::string::npos || namespaceUri.empty())
    return false;
  const std::string prefix = name.substr(0, colon);
  if (prefix == "xml") return namespaceUri == kXmlNamespaceUri;
  // With "m:math" and a namespace, colon is 1 and prefix is "m", which passes. A name such as
  // "xmlns:a" is refused whatever its namespace.
  return prefix != "xmlns";
}

}  // namespace

// Xerces-C 3.2 keeps one small record (about 140 bytes) of every external DTD
// it loads until the process ends; it does not grow with the document. Leak
// checking in sanitizer builds is told so here rather than in every binary.
extern "C" const char* __lsan_default_suppressions() { return "leak:xercesc_3_2::XMLScanner::scanProlog\n"; }

CMlXMLDocument::CMlXMLDocument() = default;

// The DOM has to be given back by hand through its own release call, while the store goes with its
// unique_ptr.
CMlXMLDocument::~CMlXMLDocument() { ReplaceDocument(nullptr); }

// Takes ownership of the document, which may be null. It must not be the one already held, as that
// one is released before the pointer is stored. Releasing a DOM document frees its nodes too.
void CMlXMLDocument::ReplaceDocument(xercesc::DOMDocument* document) {
  if (m_pDocument != nullptr) m_pDocument->release();
  m_pDocument = document;
}

bool CMlXMLDocument::CreateByRoot(const std::string& rootName, const std::string& namespaceUri) {
  // The earlier document goes before the name is checked, so a refused name leaves this object
  // with no document. CreateByXML differs: it keeps the earlier one when it fails.
  ReplaceDocument(nullptr);
  m_pStore.reset();
  // The new store stays local until its root is in place, so m_pStore does not come to hold a
  // store without a document element.
  auto store = std::make_unique<XmlNodeStore>();
  auto root = kNoXmlNode;
  if (IsRootNameAllowed(rootName, namespaceUri)) {
    if (namespaceUri.empty()) {
      // No namespace (every export document): nothing to keep beside the name.
      root = store->AddElement(rootName);
    } else {
      const std::size_t colon = rootName.find(':');
      // The prefix is passed beside the full name: "m:math" gives "m", and "math" gives an empty
      // prefix, meaning the namespace is the default one.
      root = store->AddNamespaceElement(rootName, namespaceUri,
                                        colon == std::string::npos ? std::string() : rootName.substr(0, colon));
    }
  }
  // An element the store makes stands outside the tree until it is appended. Placing it under the
  // document node is what lets DocumentElement find it later.
  if (root == kNoXmlNode || !store->Append(vorne::xml::kXmlDocumentNode, root)) {
    SetError(kMlErrorParse, "CMlXMLDocument::CreateByRoot");
    return false;
  }
  m_pStore = std::move(store);
  return true;
}

bool CMlXMLDocument::CreateByXML(const std::string& text) {
  // Cleared first, so that a reason from an earlier call cannot be taken for this one's.
  m_strLimitExceeded.clear();
  const vorne::xml::XmlParserFunctions* parser = vorne::xml::XmlParser();
  // The size is checked before any parsing work. Without a parser the check is passed over, so
  // that the missing library is what gets reported, whatever the size of the text.
  if (text.size() > vorne::limits::kMaxXmlInputBytes && parser != nullptr) {
    // The shift by 20 bits turns bytes into whole MiB, rounding down: 3145728 bytes would read as
    // 3.
    m_strLimitExceeded = "the XML is larger than " + std::to_string(vorne::limits::kMaxXmlInputBytes >> 20) + " MiB";
    SetError(kMlErrorParse, std::string(kCreateByXmlFailed) + ": " + m_strLimitExceeded);
    return false;
  }
  xercesc::DOMDocument* parsed = nullptr;
  const XmlParseOutcome outcome =
      parser == nullptr ? XmlParseOutcome::kLibraryUnavailable : parser->parse(text.data(), text.size(), &parsed);
  // Stays null on success. Otherwise it points at one of the constants above, which outlive the
  // call.
  const char* failure = nullptr;
  switch (outcome) {
    case XmlParseOutcome::kParsed:
      // Text that parsed can still fail here, when it yields no document or one without a document
      // element.
      if (parsed == nullptr || parsed->getDocumentElement() == nullptr) failure = kCreateByXmlNoElement;
      break;
    case XmlParseOutcome::kLibraryUnavailable: failure = kCreateByXmlNoLibrary; break;
    case XmlParseOutcome::kDomError: failure = kCreateByXmlDomFailed; break;
    case XmlParseOutcome::kXmlError: failure = kCreateByXmlFailed; break;
    case XmlParseOutcome::kTooDeep: failure = kCreateByXmlTooDeep; break;
    case XmlParseOutcome::kOverLimit: failure = kCreateByXmlOverLimit; break;
    case XmlParseOutcome::kTooManyAttributes: failure = kCreateByXmlTooManyAttributes; break;
    case XmlParseOutcome::kTooManyNamespaces: failure = kCreateByXmlTooManyNamespaces; break;
    case XmlParseOutcome::kOutOfMemory: failure = kCreateByXmlNoMemory; break;
  }
  if (failure != nullptr) {
    // The parser may hand over a document even though the call fails. It has not reached
    // m_pDocument yet, so nothing else would release it.
    if (parsed != nullptr) parsed->release();
    // These four outcomes mean a limit was passed rather than that the XML is broken. The name is
    // 27 characters long, so the cut at 29 turns "CMlXMLDocument::CreateByXML: it holds more text,
    // ..." into "it holds more text, ...".
    if (outcome == XmlParseOutcome::kTooDeep || outcome == XmlParseOutcome::kOverLimit ||
        outcome == XmlParseOutcome::kTooManyAttributes || outcome == XmlParseOutcome::kTooManyNamespaces)
      m_strLimitExceeded = std::string(failure).substr(std::strlen(kCreateByXmlName) + 2);
    SetError(outcome == XmlParseOutcome::kOutOfMemory ? kMlErrorMemory : kMlErrorParse, failure);
    return false;
  }
  // Reached on success alone. The store has to go as well, because the other methods test it first
  // and would keep answering from the old built document.
  m_pStore.reset();
  ReplaceDocument(parsed);
  return true;
}

CMlXMLElement CMlXMLDocument::GetRootElement() {
  if (m_pStore != nullptr) {
    const auto root = m_pStore->DocumentElement();
    if (root == kNoXmlNode) SetError(kMlErrorParse, "CMlXMLDocument::GetRootElement");
    // When root is kNoXmlNode the wrapper's constructor drops the store pointer, so the result is
    // an empty wrapper.
    return CMlXMLElement(m_pStore.get(), root);
  }
  xercesc::DOMElement* root = m_pDocument == nullptr ? nullptr : m_pDocument->getDocumentElement();
  if (root == nullptr) {
    SetError(kMlErrorParse, "CMlXMLDocument::GetRootElement");
    return CMlXMLElement();
  }
  return CMlXMLElement(root);
}

void CMlXMLDocument::SetPrefix(const std::string& prefix) { m_strPrefix = prefix + ":"; }

// The new element belongs to the document but has no parent yet; the caller places it with
// AppendChild. In a parsed document a refused name gives an empty wrapper and records no error.
CMlXMLElement CMlXMLDocument::CreateElement(std::string_view name) {
  if (m_pStore != nullptr) {
    // Without a prefix the name goes to the store as it is, which spares building a string.
    if (m_strPrefix.empty()) return CMlXMLElement(m_pStore.get(), m_pStore->AddElement(name));
    std::string prefixed = m_strPrefix;
    prefixed += name;
    return CMlXMLElement(m_pStore.get(), m_pStore->AddElement(prefixed));
  }
  if (m_pDocument == nullptr) return CMlXMLElement();
  try {
    std::string prefixed = m_strPrefix;
    prefixed += name;
    return CMlXMLElement(m_pDocument->createElement(DomText(prefixed).get()));
  } catch (...) {
    return CMlXMLElement();  // not a valid element name
  }
}

CMlXMLElement CMlXMLDocument::AppendElement(const CMlXMLNode& parent, std::string_view name) {
  // An element of the built document is made and appended by the store in one step.
  if (m_pStore != nullptr && parent.GetStore() == m_pStore.get()) {
    if (m_strPrefix.empty())
      return CMlXMLElement(m_pStore.get(), m_pStore->AppendElement(parent.GetStoreIndex(), name));
    std::string prefixed = m_strPrefix;
    prefixed += name;
    return CMlXMLElement(m_pStore.get(), m_pStore->AppendElement(parent.GetStoreIndex(), prefixed));
  }
  // A parsed document's element, or one under a node of another document
  // (which the parent refuses).
  CMlXMLElement element = CreateElement(name);
  // AppendChild is not const, so it is called on a copy of the wrapper, which names the same node.
  // Its result is dropped: if the parent refuses, the element is still returned but stands outside
  // the tree.
  CMlXMLNode holder = parent;
  holder.AppendChild(element);
  return element;
}

CMlXMLText CMlXMLDocument::CreateTextNode(const std::string& text) {
  if (m_pStore != nullptr) return CMlXMLText(m_pStore.get(), m_pStore->AddText(text));
  if (m_pDocument == nullptr) return CMlXMLText();
  return CMlXMLText(m_pDocument->createTextNode(DomText(text).get()));
}

CMlXMLText CMlXMLDocument::CreateTextNode(std::string&& text) {
  if (m_pStore != nullptr) return CMlXMLText(m_pStore.get(), m_pStore->AddText(std::move(text)));
  // The DOM path has no use for the moved string. The cast picks the const overload; passing the
  // text on with std::move would make this function call itself without end.
  return CreateTextNode(static_cast<const std::string&>(text));
}

CMlXMLText CMlXMLDocument::AppendTextNode(const CMlXMLNode& parent, std::string&& text) {
  // The string is moved from on this path, so the caller must not rely on its content afterwards.
  if (m_pStore != nullptr && parent.GetStore() == m_pStore.get())
    return CMlXMLText(m_pStore.get(), m_pStore->AppendText(parent.GetStoreIndex(), std::move(text)));
  CMlXMLText node = CreateTextNode(std::move(text));
  CMlXMLNode holder = parent;
  holder.AppendChild(node);
  return node;
}

CMlXMLElement CMlXMLDocument::AppendTextElementApart(const CMlXMLNode& parent, std::string_view name,
                                                     std::string_view text) {
  // The element goes into the tree before its text. If it comes back empty, the text finds no
  // parent to take it and is left outside the tree.
  CMlXMLElement element = AppendNamedElement(parent, name);
  AppendAsciiText(element, text);
  return element;
}

CMlXMLText CMlXMLDocument::AppendTextCopy(const CMlXMLNode& parent, std::string_view text) {
  // The view does not own its characters and AppendTextNode takes a string it may move from, so a
  // copy is made here.
  return AppendTextNode(parent, std::string(text));
}

CMlXMLComment CMlXMLDocument::CreateComment(const std::string& text) {
  if (m_pStore != nullptr) return CMlXMLComment(m_pStore.get(), m_pStore->AddComment(text));
  if (m_pDocument == nullptr) return CMlXMLComment();
  return CMlXMLComment(m_pDocument->createComment(DomText(text).get()));
}

CMlXMLEntityReference CMlXMLDocument::CreateEntityReference(const std::string& name) {
  if (m_pStore != nullptr) return CMlXMLEntityReference(m_pStore.get(), m_pStore->AddEntityReference(name));
  if (m_pDocument == nullptr) return CMlXMLEntityReference();
  // The DOM throws on a name that is not a valid XML name; the caller gets an empty wrapper
  // instead.
  try {
    return CMlXMLEntityReference(m_pDocument->createEntityReference(DomText(name).get()));
  } catch (...) {
    return CMlXMLEntityReference();
  }
}

CMlXMLNode CMlXMLDocument::ImportNode(CMlXMLNode& node, bool deep) {
  if (node.IsEmpty()) return CMlXMLNode();
  // A built document can take nodes from another store or from a DOM. A parsed one takes DOM nodes
  // alone: a store node has no DOM node, so the test further down gives an empty wrapper for it.
  if (m_pStore != nullptr) {
    if (node.GetStore() != nullptr)
      return CMlXMLNode(m_pStore.get(), m_pStore->Copy(*node.GetStore(), node.GetStoreIndex(), deep));
    try {
      return CMlXMLNode(m_pStore.get(), vorne::xml::CopyDomNode(*m_pStore, node.GetDOMNode(), deep));
    } catch (...) {
      return CMlXMLNode();
    }
  }
  if (m_pDocument == nullptr || node.GetDOMNode() == nullptr) return CMlXMLNode();
  try {
    // The DOM's copy belongs to this document but has no parent, so it must still be appended.
    return CMlXMLNode(m_pDocument->importNode(node.GetDOMNode(), deep));
  } catch (...) {
    return CMlXMLNode();
  }
}

std::string CMlXMLDocument::GetXML(int option) {
  // With neither form present this path is taken too, and GetDomXML records the error.
  if (m_pStore == nullptr) return GetDomXML(option);
  const auto root = m_pStore->DocumentElement();
  if (root == kNoXmlNode) {
    SetError(kMlErrorParse, "CMlXMLDocument::GetXML");
    return std::string();
  }
  // A character XML does not allow gives the empty text, as the library's
  // serialiser gives it, without an error.
  return vorne::xml::WriteXml(*m_pStore, root, option == kXmlOutputPrettyPrint).value_or(std::string());
}

std::string CMlXMLDocument::GetElementXML(const CMlXMLElement& element) {
  // The order of these tests matters: the index is looked up only after the element is known to
  // belong to this store. An empty wrapper has a null store and so stops at the second test.
  if (m_pStore == nullptr || element.GetStore() != m_pStore.get() ||
      m_pStore->Node(element.GetStoreIndex()).type != kXmlNodeElement) {
    SetError(kMlErrorParse, "CMlXMLDocument::GetElementXML");
    return std::string();
  }
  // Compact text has no line breaks or indents, so an element's text does
  // not depend on how deep it stands.
  return vorne::xml::WriteXml(*m_pStore, element.GetStoreIndex(), false).value_or(std::string());
}

std::string CMlXMLDocument::GetDomXML(int option) {
  const vorne::xml::XmlParserFunctions* parser = vorne::xml::XmlParser();
  const xercesc::DOMElement* root = m_pDocument == nullptr ? nullptr : m_pDocument->getDocumentElement();
  std::u16string written;
  // Serialising is tried only with both a parser and a root. An option other than
  // kXmlOutputPrettyPrint gives compact text.
  if (parser == nullptr || root == nullptr || !parser->serialize(root, option == kXmlOutputPrettyPrint, &written)) {
    SetError(kMlErrorParse, "CMlXMLDocument::GetXML");
    return std::string();
  }
  return FromDom(reinterpret_cast<const XMLCh*>(written.c_str()));
}
