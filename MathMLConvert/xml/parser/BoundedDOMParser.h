#pragma once
// A DOM parser that holds a document from outside to the XML limits: element
// nesting, internal entity size and expansions, the amount of text, the
// attributes of one element and the namespace declarations in force.
// A breach throws XmlLimitExceeded out of parse(); fatal well-formedness
// errors are recorded instead of being passed over silently.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/util/SecurityManager.hpp>

#include "MathMLConvert/xml/XmlParser.h"
#include "MathMLConvert/xml/parser/MathMLEntityResolver.h"

namespace vorne::xml {

struct XmlLimitExceeded : std::runtime_error {
  explicit XmlLimitExceeded(const char* what, XmlParseOutcome which = XmlParseOutcome::kOverLimit)
      : std::runtime_error(what), outcome(which) {}
  XmlParseOutcome outcome;  // which bound was passed, as the parse reports it
};

// Validity problems are left alone (many MathML documents name no grammar);
// a fatal error marks the parse as failed.
class FatalErrorRecorder : public xercesc::ErrorHandler {
 public:
  void warning(const xercesc::SAXParseException&) override {}
  void error(const xercesc::SAXParseException&) override {}
  void fatalError(const xercesc::SAXParseException& exception) override;
  void resetErrors() override { m_message.clear(), m_failed = false; }

  bool Failed() const { return m_failed; }
  const std::string& Message() const { return m_message; }

 private:
  bool m_failed = false;
  std::string m_message;
};

class BoundedDOMParser : public xercesc::XercesDOMParser {
 public:
  // grammars: grammars read before (or null), used for a document that names
  // one of them and declares nothing of its own; the parser never adds to it.
  explicit BoundedDOMParser(xercesc::XMLGrammarPool* grammars);

  bool Failed() const { return m_errors.Failed(); }
  const std::string& FailureMessage() const { return m_errors.Message(); }

  void startElement(const xercesc::XMLElementDecl& elemDecl, const unsigned int urlId, const XMLCh* const elemPrefix,
                    const xercesc::RefVectorOf<xercesc::XMLAttr>& attrList, const XMLSize_t attrCount,
                    const bool isEmpty, const bool isRoot) override;
  void endElement(const xercesc::XMLElementDecl& elemDecl, const unsigned int urlId, const bool isRoot,
                  const XMLCh* const elemPrefix) override;
  void docCharacters(const XMLCh* const chars, const XMLSize_t length, const bool cdataSection) override;
  void entityDecl(const xercesc::DTDEntityDecl& entityDecl, const bool isPEDecl, const bool isIgnored) override;

 private:
  MathMLEntityResolver m_resolver;
  xercesc::SecurityManager m_security;
  FatalErrorRecorder m_errors;
  void LeaveElement();

  int m_depth = 0;
  size_t m_textChars = 0;
  // The namespace declarations of each open element, and their sum.
  std::vector<size_t> m_declaredNamespaces;
  size_t m_namespacesInScope = 0;
};

}  // namespace vorne::xml
