// The entry of the XML module: parsing with the library's DOM parser held to
// the XML limits, and the library's serialiser. Nothing the library throws
// leaves the module.
#include <new>
#include <string>
#include <string_view>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "MathMLConvert/xml/XmlParser.h"
#include "MathMLConvert/xml/parser/BoundedDOMParser.h"
#include "MathMLConvert/xml/parser/BundledGrammarPool.h"
#include "MathMLConvert/xml/parser/XmlLibrary.h"

namespace vorne::xml {

namespace {

const char* const kMemoryBufferId = "memory_buffer";

XmlParseOutcome Parse(const char* text, std::size_t size, xercesc::DOMDocument** document) {
  *document = nullptr;
  if (!XmlLibraryReady()) return XmlParseOutcome::kLibraryUnavailable;
  try {
    BoundedDOMParser parser(BundledGrammarPoolFor(std::string_view(text, size)));
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text), size, kMemoryBufferId, false);
    parser.parse(source);
    if (parser.Failed()) return XmlParseOutcome::kXmlError;
    *document = parser.adoptDocument();
    return XmlParseOutcome::kParsed;
  } catch (const xercesc::DOMException&) {
    return XmlParseOutcome::kDomError;
  } catch (const XmlLimitExceeded& limit) {
    return limit.outcome;
  } catch (const std::bad_alloc&) {
    return XmlParseOutcome::kOutOfMemory;
  } catch (...) {
    // whatever the library throws on outside data (its own exceptions, a
    // limit exceeded, memory) is a parse failure, never the caller's problem
    return XmlParseOutcome::kXmlError;
  }
}

xercesc::DOMImplementation* LoadSaveImplementation() {
  static const XMLCh kLoadSave[] = {u'L', u'S', 0};
  return xercesc::DOMImplementationRegistry::getDOMImplementation(kLoadSave);
}

void SetIfAccepted(xercesc::DOMConfiguration* config, const XMLCh* name, bool value) {
  if (config->canSetParameter(name, value)) config->setParameter(name, value);
}

bool Serialize(const xercesc::DOMElement* root, bool prettyPrint, std::u16string* text) {
  if (!XmlLibraryReady()) return false;
  xercesc::DOMImplementation* implementation = LoadSaveImplementation();
  if (implementation == nullptr || root == nullptr) return false;
  xercesc::DOMLSSerializer* serializer = nullptr;
  XMLCh* written = nullptr;
  bool failed = false;
  try {
    serializer = implementation->createLSSerializer();
    xercesc::DOMConfiguration* config = serializer->getDomConfig();
    SetIfAccepted(config, xercesc::XMLUni::fgDOMWRTFormatPrettyPrint, prettyPrint);
    SetIfAccepted(config, xercesc::XMLUni::fgDOMElementContentWhitespace, prettyPrint);
    written = serializer->writeToString(root);
    if (written != nullptr)
      text->assign(reinterpret_cast<const char16_t*>(written));
    else
      text->clear();
  } catch (...) {
    failed = true;  // the library's DOM, XML or memory exceptions
  }
  if (written != nullptr) xercesc::XMLString::release(&written);
  if (serializer != nullptr) serializer->release();
  return !failed;
}

constexpr XmlParserFunctions kFunctions{kXmlParserInterfaceVersion, &Parse, &Serialize};

}  // namespace

}  // namespace vorne::xml

extern "C" __attribute__((visibility("default"))) const vorne::xml::XmlParserFunctions* VorneXmlParserFunctions() {
  return &vorne::xml::kFunctions;
}
