#include "MathMLConvert/xml/CMlXMLDocument.h"

#include <mutex>
#include <new>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/xml/BoundedDOMParser.h"
#include "MathMLConvert/xml/XmlText.h"
#include "platform/core/Limits.h"

using vorne::xml::BoundedDOMParser;
using vorne::xml::DomText;
using vorne::xml::FromDom;
using vorne::xml::XmlLimitExceeded;

namespace {

const char* const kCreateByXmlFailed = "CMlXMLDocument::CreateByXML XML Exception";
const char* const kCreateByXmlDomFailed = "CMlXMLDocument::CreateByXML DOM Exception";
const char* const kCreateByXmlNoElement =
    "CMlXMLDocument::CreateByXML DOM Element Error or Could not get DTD from the path.";
const char* const kMemoryBufferId = "memory_buffer";

xercesc::DOMImplementation* LoadSaveImplementation()
{
    static const XMLCh kLoadSave[] = {u'L', u'S', 0};
    return xercesc::DOMImplementationRegistry::getDOMImplementation(kLoadSave);
}

void SetIfAccepted(xercesc::DOMConfiguration* config, const XMLCh* name, bool value)
{
    if (config->canSetParameter(name, value))
        config->setParameter(name, value);
}

}  // namespace

// Xerces-C 3.2 keeps one small record (about 140 bytes) of every external DTD
// it loads until the process ends; it does not grow with the document. Leak
// checking in sanitizer builds is told so here rather than in every binary.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:xercesc_3_2::XMLScanner::scanProlog\n";
}

// The XML library counts its set-ups without a lock of its own: documents
// made and dropped on several threads take turns at it.
static std::mutex& LibraryTurns()
{
    static std::mutex turns;
    return turns;
}

CMlXMLDocument::CMlXMLDocument()
{
    try {
        const std::lock_guard<std::mutex> turn(LibraryTurns());
        xercesc::XMLPlatformUtils::Initialize();
        m_bLibraryReady = true;
    } catch (const xercesc::XMLException&) {
        SetError(kMlErrorParse, "CMlXMLDocument::CMlXMLDocument");
    }
}

CMlXMLDocument::~CMlXMLDocument()
{
    ReplaceDocument(nullptr);
    if (m_bLibraryReady) {
        const std::lock_guard<std::mutex> turn(LibraryTurns());
        xercesc::XMLPlatformUtils::Terminate();
    }
}

void CMlXMLDocument::ReplaceDocument(xercesc::DOMDocument* document)
{
    if (m_pDocument != nullptr)
        m_pDocument->release();
    m_pDocument = document;
}

bool CMlXMLDocument::CreateByRoot(const std::string& rootName, const std::string& namespaceUri)
{
    const char* const function = "CMlXMLDocument::CreateByRoot";
    if (!m_bLibraryReady) {
        SetError(kMlErrorParse, function);
        return false;
    }
    try {
        xercesc::DOMImplementation* implementation = LoadSaveImplementation();
        if (implementation == nullptr) {
            SetError(kMlErrorParse, function);
            return false;
        }
        const DomText uri(namespaceUri);
        const DomText name(rootName);
        ReplaceDocument(implementation->createDocument(namespaceUri.empty() ? nullptr : uri.get(), name.get(),
                                                       nullptr));
        return true;
    } catch (const xercesc::XMLException&) {
    } catch (const xercesc::DOMException&) {
    } catch (const xercesc::OutOfMemoryException&) {
    }
    SetError(kMlErrorParse, function);
    return false;
}

bool CMlXMLDocument::CreateByXML(const std::string& text)
{
    if (!m_bLibraryReady || text.size() > vorne::limits::kMaxXmlInputBytes) {
        SetError(kMlErrorParse, kCreateByXmlFailed);
        return false;
    }
    const char* failure = nullptr;
    xercesc::DOMDocument* parsed = nullptr;
    try {
        BoundedDOMParser parser;
        xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()), text.size(),
                                          kMemoryBufferId, false);
        parser.parse(source);
        if (parser.Failed())
            failure = kCreateByXmlFailed;
        else
            parsed = parser.adoptDocument();
    } catch (const xercesc::DOMException&) {
        failure = kCreateByXmlDomFailed;
    } catch (const xercesc::XMLException&) {
        failure = kCreateByXmlFailed;
    } catch (const xercesc::SAXException&) {
        failure = kCreateByXmlFailed;
    } catch (const xercesc::OutOfMemoryException&) {
        failure = kCreateByXmlFailed;
    } catch (const XmlLimitExceeded&) {
        failure = kCreateByXmlFailed;
    } catch (const std::bad_alloc&) {
        failure = kCreateByXmlFailed;
    } catch (...) {
        // whatever the library throws on outside data is a parse failure, never the caller's problem
        failure = kCreateByXmlFailed;
    }
    if (failure == nullptr && (parsed == nullptr || parsed->getDocumentElement() == nullptr))
        failure = kCreateByXmlNoElement;
    if (failure != nullptr) {
        if (parsed != nullptr)
            parsed->release();
        SetError(kMlErrorParse, failure);
        return false;
    }
    ReplaceDocument(parsed);
    return true;
}

CMlXMLElement CMlXMLDocument::GetRootElement()
{
    xercesc::DOMElement* root = m_pDocument == nullptr ? nullptr : m_pDocument->getDocumentElement();
    if (root == nullptr) {
        SetError(kMlErrorParse, "CMlXMLDocument::GetRootElement");
        return CMlXMLElement();
    }
    return CMlXMLElement(root);
}

void CMlXMLDocument::SetPrefix(const std::string& prefix)
{
    m_strPrefix = prefix + ":";
}

CMlXMLElement CMlXMLDocument::CreateElement(const std::string& name)
{
    if (m_pDocument == nullptr)
        return CMlXMLElement();
    try {
        return CMlXMLElement(m_pDocument->createElement(DomText(m_strPrefix + name).get()));
    } catch (const xercesc::DOMException&) {
        return CMlXMLElement();  // not a valid element name
    }
}

CMlXMLText CMlXMLDocument::CreateTextNode(const std::string& text)
{
    if (m_pDocument == nullptr)
        return CMlXMLText();
    return CMlXMLText(m_pDocument->createTextNode(DomText(text).get()));
}

CMlXMLComment CMlXMLDocument::CreateComment(const std::string& text)
{
    if (m_pDocument == nullptr)
        return CMlXMLComment();
    return CMlXMLComment(m_pDocument->createComment(DomText(text).get()));
}

CMlXMLEntityReference CMlXMLDocument::CreateEntityReference(const std::string& name)
{
    if (m_pDocument == nullptr)
        return CMlXMLEntityReference();
    try {
        return CMlXMLEntityReference(m_pDocument->createEntityReference(DomText(name).get()));
    } catch (const xercesc::DOMException&) {
        return CMlXMLEntityReference();
    }
}

CMlXMLNode CMlXMLDocument::ImportNode(CMlXMLNode& node, bool deep)
{
    if (m_pDocument == nullptr || node.IsEmpty())
        return CMlXMLNode();
    try {
        return CMlXMLNode(m_pDocument->importNode(node.GetDOMNode(), deep));
    } catch (const xercesc::DOMException&) {
        return CMlXMLNode();
    }
}

std::string CMlXMLDocument::GetXML(int option)
{
    const char* const function = "CMlXMLDocument::GetXML";
    xercesc::DOMElement* root = m_pDocument == nullptr ? nullptr : m_pDocument->getDocumentElement();
    xercesc::DOMImplementation* implementation = m_bLibraryReady ? LoadSaveImplementation() : nullptr;
    if (implementation == nullptr || root == nullptr) {
        SetError(kMlErrorParse, function);
        return std::string();
    }
    xercesc::DOMLSSerializer* serializer = nullptr;
    XMLCh* written = nullptr;
    std::string result;
    bool failed = false;
    try {
        serializer = implementation->createLSSerializer();
        xercesc::DOMConfiguration* config = serializer->getDomConfig();
        const bool pretty = option == kXmlOutputPrettyPrint;
        SetIfAccepted(config, xercesc::XMLUni::fgDOMWRTFormatPrettyPrint, pretty);
        SetIfAccepted(config, xercesc::XMLUni::fgDOMElementContentWhitespace, pretty);
        written = serializer->writeToString(root);
        result = FromDom(written);
    } catch (const xercesc::DOMException&) {
        failed = true;
    } catch (const xercesc::XMLException&) {
        failed = true;
    } catch (const xercesc::OutOfMemoryException&) {
        failed = true;
    }
    if (written != nullptr)
        xercesc::XMLString::release(&written);
    if (serializer != nullptr)
        serializer->release();
    if (failed) {
        SetError(kMlErrorParse, function);
        return std::string();
    }
    return result;
}
