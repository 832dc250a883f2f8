#include "MathMLConvert/xml/CMlXMLNode.h"
#include "app/word/CWDExtractor2007.h"
#include "app/word/CWDReport.h"

bool CWDDocument2007::ExtractOleObjectInformation(const std::string& xml) {
  m_items.clear();
  m_pDocument = std::make_unique<CMlXMLDocument>();
  if (!m_pDocument->CreateByXML(xml)) {
    m_pReport->m_iFailureCode = kWordXmlUnparsable;
    return false;
  }
  // Names are compared with their prefixes as the document writes them.
  CMlXMLNode::SetPrefix("");
  CheckChildren(m_pDocument->GetRootElement());
  return true;
}

// Children are walked from sibling to sibling: a document body holds
// thousands of paragraphs, and numbered items would count from the first
// one at every step.
void CWDDocument2007::CheckChildren(const CMlXMLNode& parent) {
  for (CMlXMLNode node = parent.GetFirstChild(); !node.IsEmpty(); node = node.GetNextSibling()) {
    if (node.GetNodeType() != kXmlNodeElement) continue;
    const std::string name = node.GetNodeName();
    if (name == "w:object")
      CheckObjectData(node);
    else if (name == "pic:blipFill")
      CheckPictureData(node);
    else
      CheckChildren(node);
  }
}

void CWDDocument2007::CheckObjectData(const CMlXMLNode& object) {
  ST_OLEINFO2007 item;
  for (CMlXMLNode child = object.GetFirstChild(); !child.IsEmpty(); child = child.GetNextSibling()) {
    if (child.GetNodeType() != kXmlNodeElement) continue;
    if (child.GetNodeName() == "v:shape") {
      for (CMlXMLNode imageData = child.GetFirstChild(); !imageData.IsEmpty(); imageData = imageData.GetNextSibling()) {
        if (imageData.GetNodeType() == kXmlNodeElement && imageData.GetNodeName() == "v:imagedata") {
          item.pictureRelationshipId = imageData.GetAttrValue("r:id");
          break;
        }
      }
    } else if (child.GetNodeName() == "o:OLEObject") {
      item.progId = child.GetAttrValue("ProgID");
      item.objectRelationshipId = child.GetAttrValue("r:id");
    }
  }
  if (item.progId == CWDExtractor2007::kEquationProgId) m_items.push_back(item);
}

void CWDDocument2007::CheckPictureData(const CMlXMLNode& blipFill) {
  ST_OLEINFO2007 item;
  item.isPicture = 1;
  for (CMlXMLNode child = blipFill.GetFirstChild(); !child.IsEmpty(); child = child.GetNextSibling()) {
    if (child.GetNodeType() == kXmlNodeElement && child.GetNodeName() == "a:blip") {
      item.pictureRelationshipId = child.GetAttrValue("r:embed");
      break;
    }
  }
  m_items.push_back(item);
}
