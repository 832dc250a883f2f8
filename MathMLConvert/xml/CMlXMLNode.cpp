#include "MathMLConvert/xml/CMlXMLNode.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/util/XMLString.hpp>

#include "MathMLConvert/xml/XmlText.h"

using vorne::xml::DomText;
using vorne::xml::FromDom;
using vorne::xml::ToUtf8;

thread_local std::string CMlXMLNode::m_strPrefix;
thread_local int CMlXMLNode::m_iPrefixLength = 0;

namespace {

constexpr unsigned short kFirstPrintable = 33;  // units below are blanks and control characters
constexpr unsigned short kLastSevenBit = 126;

xercesc::DOMElement* AsElement(xercesc::DOMNode* node)
{
    if (node == nullptr || node->getNodeType() != xercesc::DOMNode::ELEMENT_NODE)
        return nullptr;
    return static_cast<xercesc::DOMElement*>(node);
}

}  // namespace

void CMlXMLNode::SetPrefix(const std::string& prefix)
{
    m_strPrefix = prefix;
    m_iPrefixLength = static_cast<int>(prefix.size());
}

int CMlXMLNode::GetNodeType() const
{
    if (m_pNode == nullptr)
        return kXmlNodeNone;
    const int type = m_pNode->getNodeType();
    return type >= kXmlNodeElement && type <= kXmlNodeNotation ? type : kXmlNodeNone;
}

std::string CMlXMLNode::GetNodeName() const
{
    if (m_pNode == nullptr)
        return std::string();
    std::string name = FromDom(m_pNode->getNodeName());
    if (m_iPrefixLength != 0 && name.compare(0, m_strPrefix.size(), m_strPrefix) == 0)
        name.erase(0, m_strPrefix.size());
    return name;
}

std::string CMlXMLNode::GetNodeValue() const
{
    return m_pNode == nullptr ? std::string() : FromDom(m_pNode->getNodeValue());
}

bool CMlXMLNode::IsMultiByte() const
{
    const XMLCh* value = m_pNode == nullptr ? nullptr : m_pNode->getNodeValue();
    if (value == nullptr)
        return false;
    for (; *value != 0; ++value)
        if (*value > kLastSevenBit)
            return true;
    return false;
}

bool CMlXMLNode::GetMultiByte(bool& isMultiByte, unsigned short& code, std::string& text,
                              unsigned long& position) const
{
    const XMLCh* value = m_pNode == nullptr ? nullptr : m_pNode->getNodeValue();
    const unsigned long length = value == nullptr ? 0 : xercesc::XMLString::stringLen(value);
    while (position < length && value[position] < kFirstPrintable)
        ++position;
    if (position >= length)
        return true;
    code = value[position];
    isMultiByte = code > kLastSevenBit;
    const XMLCh single[2] = {value[position], 0};
    text = FromDom(single);
    ++position;
    return false;
}

bool CMlXMLNode::IsAttrValue(const std::string& name) const
{
    xercesc::DOMElement* element = AsElement(m_pNode);
    return element != nullptr && element->getAttributeNode(DomText(name).get()) != nullptr;
}

std::string CMlXMLNode::GetAttrValue(const std::string& name) const
{
    xercesc::DOMElement* element = AsElement(m_pNode);
    if (element == nullptr)
        return std::string();
    return FromDom(element->getAttribute(DomText(name).get()));
}

unsigned short CMlXMLNode::GetAttrValueCode(const std::string& name) const
{
    xercesc::DOMElement* element = AsElement(m_pNode);
    if (element == nullptr)
        return 0;
    const XMLCh* value = element->getAttribute(DomText(name).get());
    return value == nullptr ? 0 : value[0];
}

CMlXMLNodeList CMlXMLNode::GetNodeList() const
{
    return CMlXMLNodeList(m_pNode == nullptr ? nullptr : m_pNode->getChildNodes());
}

CMlXMLNode CMlXMLNode::AppendChild(CMlXMLNode& child)
{
    if (m_pNode == nullptr || child.m_pNode == nullptr)
        return CMlXMLNode();
    try {
        return CMlXMLNode(m_pNode->appendChild(child.m_pNode));
    } catch (const xercesc::DOMException&) {
        return CMlXMLNode();  // a node of another document, or one that may not go here
    }
}

CMlXMLNode CMlXMLNode::InsertFirst(CMlXMLNode& child)
{
    if (m_pNode == nullptr || child.m_pNode == nullptr)
        return CMlXMLNode();
    try {
        return CMlXMLNode(m_pNode->insertBefore(child.m_pNode, m_pNode->getFirstChild()));
    } catch (const xercesc::DOMException&) {
        return CMlXMLNode();
    }
}

CMlXMLNode CMlXMLNode::GetParentNode() const
{
    return CMlXMLNode(m_pNode == nullptr ? nullptr : m_pNode->getParentNode());
}

CMlXMLElement::CMlXMLElement(xercesc::DOMElement* element) : CMlXMLNode(element) {}

void CMlXMLElement::SetAttribute(const std::string& name, const std::string& value)
{
    xercesc::DOMElement* element = AsElement(m_pNode);
    if (element == nullptr)
        return;
    try {
        element->setAttribute(DomText(name).get(), DomText(value).get());
    } catch (const xercesc::DOMException&) {
        // not a valid attribute name: nothing is set
    }
}

CMlXMLText::CMlXMLText(xercesc::DOMText* text) : CMlXMLNode(text) {}

CMlXMLComment::CMlXMLComment(xercesc::DOMComment* comment) : CMlXMLNode(comment) {}

CMlXMLEntityReference::CMlXMLEntityReference(xercesc::DOMEntityReference* reference) : CMlXMLNode(reference) {}

int CMlXMLNodeList::GetLength() const
{
    return m_pList == nullptr ? 0 : static_cast<int>(m_pList->getLength());
}

CMlXMLNode CMlXMLNodeList::GetItem(int index) const
{
    if (m_pList == nullptr || index < 0)
        return CMlXMLNode();
    return CMlXMLNode(m_pList->item(static_cast<XMLSize_t>(index)));
}
