#pragma once
// The XML library lives behind a module of our own, loaded the first time a
// text is parsed or a parsed document is written: the library and what it
// pulls in (a network client, TLS, ICU) cost more to load than most runs of a
// converter take, and building and writing documents never needs it.
//
// Walking a parsed DOM needs no library code (its node classes are
// interfaces), so only parsing, setting the library up and the library's own
// serialiser sit behind the module.

#include <cstddef>
#include <string>

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace vorne::xml {

enum class XmlParseOutcome {
  kParsed,
  kLibraryUnavailable,  // the library could not be set up (or the module not loaded)
  kXmlError,            // not well-formed, over a limit, or refused by the library
  kDomError,            // the library's DOM refused to build the document
  kTooDeep,             // elements nested deeper than the program follows
  kOverLimit,           // more text or a larger entity than the program reads
  kTooManyAttributes,   // an element with more attributes than the program reads
  kTooManyNamespaces,   // more namespace declarations in force than the program reads
  kOutOfMemory,         // no memory for the document
};

// What the module offers; a module of another interface version is not used.
struct XmlParserFunctions {
  int interfaceVersion;
  // On kParsed the document is the caller's, freed with its release().
  XmlParseOutcome (*parse)(const char* text, std::size_t size, xercesc::DOMDocument** document);
  // The element written by the library's serialiser; false on failure.
  bool (*serialize)(const xercesc::DOMElement* root, bool prettyPrint, std::u16string* text);
};

inline constexpr int kXmlParserInterfaceVersion = 3;
// The module's one exported function returns its XmlParserFunctions.
inline constexpr char kXmlParserEntryName[] = "VorneXmlParserFunctions";
// The module's file name, beside the build's own or in the installed lib/vorne folder.
inline constexpr char kXmlParserModuleFile[] = "vorne-xml.so";

// The module's functions, loaded on the first call; null when it cannot be
// loaded (every later call gives the same answer).
const XmlParserFunctions* XmlParser();

}  // namespace vorne::xml
