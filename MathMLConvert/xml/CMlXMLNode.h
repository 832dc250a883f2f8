#pragma once
// Thin wrappers over DOM nodes. A wrapper owns nothing: every node belongs to
// its document, and a wrapper is valid as long as that document lives. An
// empty wrapper (null node) answers every question with nothing.

#include <string>

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMNode;
class DOMElement;
class DOMText;
class DOMComment;
class DOMEntityReference;
class DOMNodeList;
XERCES_CPP_NAMESPACE_END

class CMlXMLNodeList;

// DOM node types as the wrapper reports them; 0 for anything else.
enum CMlXMLNodeType : int {
    kXmlNodeNone = 0,
    kXmlNodeElement = 1,
    kXmlNodeAttribute = 2,
    kXmlNodeText = 3,
    kXmlNodeCDataSection = 4,
    kXmlNodeEntityReference = 5,
    kXmlNodeEntity = 6,
    kXmlNodeProcessingInstruction = 7,
    kXmlNodeComment = 8,
    kXmlNodeDocument = 9,
    kXmlNodeDocumentType = 10,
    kXmlNodeDocumentFragment = 11,
    kXmlNodeNotation = 12,
};

class CMlXMLNode {
public:
    CMlXMLNode() = default;
    explicit CMlXMLNode(xercesc::DOMNode* node) : m_pNode(node) {}
    virtual ~CMlXMLNode() = default;
    CMlXMLNode(const CMlXMLNode&) = default;
    CMlXMLNode& operator=(const CMlXMLNode&) = default;

    bool IsEmpty() const { return m_pNode == nullptr; }
    xercesc::DOMNode* GetDOMNode() const { return m_pNode; }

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
    xercesc::DOMNode* m_pNode = nullptr;
};

class CMlXMLElement : public CMlXMLNode {
public:
    CMlXMLElement() = default;
    explicit CMlXMLElement(xercesc::DOMElement* element);

    // Sets or replaces the attribute; a name the DOM refuses is ignored.
    void SetAttribute(const std::string& name, const std::string& value);
};

class CMlXMLText : public CMlXMLNode {
public:
    CMlXMLText() = default;
    explicit CMlXMLText(xercesc::DOMText* text);
};

class CMlXMLComment : public CMlXMLNode {
public:
    CMlXMLComment() = default;
    explicit CMlXMLComment(xercesc::DOMComment* comment);
};

class CMlXMLEntityReference : public CMlXMLNode {
public:
    CMlXMLEntityReference() = default;
    explicit CMlXMLEntityReference(xercesc::DOMEntityReference* reference);
};

class CMlXMLNodeList {
public:
    CMlXMLNodeList() = default;
    explicit CMlXMLNodeList(xercesc::DOMNodeList* list) : m_pList(list) {}
    virtual ~CMlXMLNodeList() = default;
    CMlXMLNodeList(const CMlXMLNodeList&) = default;
    CMlXMLNodeList& operator=(const CMlXMLNodeList&) = default;

    int GetLength() const;
    // An empty wrapper past the end (or before the start).
    CMlXMLNode GetItem(int index) const;

private:
    xercesc::DOMNodeList* m_pList = nullptr;
};
