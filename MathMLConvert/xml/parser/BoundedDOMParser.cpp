#include "MathMLConvert/xml/parser/BoundedDOMParser.h"

#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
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

void BoundedDOMParser::startElement(const xercesc::XMLElementDecl& elemDecl, const unsigned int urlId,
                                    const XMLCh* const elemPrefix,
                                    const xercesc::RefVectorOf<xercesc::XMLAttr>& attrList, const XMLSize_t attrCount,
                                    const bool isEmpty, const bool isRoot) {
  const int depthBefore = m_depth;
  if (++m_depth > limits::kMaxXmlNestingDepth) throw XmlLimitExceeded("elements nested too deeply", true);
  XercesDOMParser::startElement(elemDecl, urlId, elemPrefix, attrList, attrCount, isEmpty, isRoot);
  // An empty element has no end event of its own unless the base class sent one.
  if (isEmpty && m_depth == depthBefore + 1) m_depth = depthBefore;
}

void BoundedDOMParser::endElement(const xercesc::XMLElementDecl& elemDecl, const unsigned int urlId, const bool isRoot,
                                  const XMLCh* const elemPrefix) {
  --m_depth;
  XercesDOMParser::endElement(elemDecl, urlId, isRoot, elemPrefix);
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
