#include "MathMLConvert/xml/parser/BoundedDOMParser.h"

#include <string>

#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/validators/DTD/DTDEntityDecl.hpp>

#include "MathMLConvert/xml/XmlText.h"
#include "platform/core/Limits.h"

namespace vorne::xml {

void FatalErrorRecorder::fatalError(const xercesc::SAXParseException& exception) {
  if (!m_failed) m_message = ToUtf8(exception.getMessage());
  m_failed = true;
}

BoundedDOMParser::BoundedDOMParser(xercesc::XMLGrammarPool* grammars)
    : XercesDOMParser(nullptr, xercesc::XMLPlatformUtils::fgMemoryManager, grammars),
      m_resolver(BundledMathMLDtdFolder()) {
  // A document with an internal subset reads its external subset afresh
  // (the library takes no kept grammar then), so that what a document
  // declares itself never reaches the grammars kept for others.
  useCachedGrammarInParse(grammars != nullptr);
  setIgnoreCachedDTD(true);
  cacheGrammarFromParse(false);
  setValidationScheme(Val_Always);
  setDoNamespaces(true);
  setDoSchema(true);
  setCreateEntityReferenceNodes(true);
  setXMLEntityResolver(&m_resolver);
  setDisableDefaultEntityResolution(true);
  m_security.setEntityExpansionLimit(limits::kMaxXmlEntityExpansions);
  setSecurityManager(&m_security);
  setErrorHandler(&m_errors);
}

namespace {

// Whether an attribute declares a namespace: "xmlns" or "xmlns:prefix".
bool DeclaresNamespace(const xercesc::XMLAttr& attribute) {
  static const XMLCh kXmlns[] = {u'x', u'm', u'l', u'n', u's', 0};
  const XMLCh* name = attribute.getQName();
  if (name == nullptr || !xercesc::XMLString::startsWith(name, kXmlns)) return false;
  return name[5] == 0 || name[5] == u':';
}

const std::string kTooManyAttributesText =
    "an element has more than " + std::to_string(limits::kMaxXmlAttributesPerElement) + " attributes";
const std::string kTooManyNamespacesText = "more than " + std::to_string(limits::kMaxXmlNamespacesInScope) +
                                           " namespace declarations are in force at one element";

}  // namespace

void BoundedDOMParser::startElement(const xercesc::XMLElementDecl& elemDecl, const unsigned int urlId,
                                    const XMLCh* const elemPrefix,
                                    const xercesc::RefVectorOf<xercesc::XMLAttr>& attrList, const XMLSize_t attrCount,
                                    const bool isEmpty, const bool isRoot) {
  const int depthBefore = m_depth;
  if (++m_depth > limits::kMaxXmlNestingDepth)
    throw XmlLimitExceeded("elements nested too deeply", XmlParseOutcome::kTooDeep);
  // Refused before the DOM files the attributes, the step whose time grows
  // with the square of their count.
  if (attrCount > limits::kMaxXmlAttributesPerElement)
    throw XmlLimitExceeded(kTooManyAttributesText.c_str(), XmlParseOutcome::kTooManyAttributes);
  size_t declared = 0;
  for (XMLSize_t i = 0; i < attrCount; ++i)
    if (DeclaresNamespace(*attrList.elementAt(i))) ++declared;
  m_declaredNamespaces.push_back(declared);
  m_namespacesInScope += declared;
  if (m_namespacesInScope > limits::kMaxXmlNamespacesInScope)
    throw XmlLimitExceeded(kTooManyNamespacesText.c_str(), XmlParseOutcome::kTooManyNamespaces);
  XercesDOMParser::startElement(elemDecl, urlId, elemPrefix, attrList, attrCount, isEmpty, isRoot);
  // An empty element has no end event of its own unless the base class sent one.
  if (isEmpty && m_depth == depthBefore + 1) LeaveElement();
}

void BoundedDOMParser::endElement(const xercesc::XMLElementDecl& elemDecl, const unsigned int urlId, const bool isRoot,
                                  const XMLCh* const elemPrefix) {
  LeaveElement();
  XercesDOMParser::endElement(elemDecl, urlId, isRoot, elemPrefix);
}

void BoundedDOMParser::LeaveElement() {
  --m_depth;
  if (m_declaredNamespaces.empty()) return;
  m_namespacesInScope -= m_declaredNamespaces.back();
  m_declaredNamespaces.pop_back();
}

void BoundedDOMParser::docCharacters(const XMLCh* const chars, const XMLSize_t length, const bool cdataSection) {
  m_textChars += length;
  if (m_textChars > limits::kMaxXmlTextChars) throw XmlLimitExceeded("too much text");
  XercesDOMParser::docCharacters(chars, length, cdataSection);
}

// Entities a document declares itself stay small, so that even the largest
// number of expansions allowed cannot build up an unbounded amount of text.
void BoundedDOMParser::entityDecl(const xercesc::DTDEntityDecl& decl, const bool isPEDecl, const bool isIgnored) {
  if (decl.getDeclaredInIntSubset() && decl.getValueLen() > limits::kMaxXmlInternalEntityChars)
    throw XmlLimitExceeded("internal entity too large");
  XercesDOMParser::entityDecl(decl, isPEDecl, isIgnored);
}

}  // namespace vorne::xml
