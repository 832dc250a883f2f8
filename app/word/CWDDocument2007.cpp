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
  CheckNodeList(m_pDocument->GetRootElement().GetNodeList());
  return true;
}

void CWDDocument2007::CheckNodeList(const CMlXMLNodeList& nodes) {
  for (int i = 0; i < nodes.GetLength(); ++i) {
    const CMlXMLNode node = nodes.GetItem(i);
    if (node.GetNodeType() != kXmlNodeElement) continue;
    const std::string name = node.GetNodeName();
    if (name == "w:object")
      CheckObjectData(node);
    else if (name == "pic:blipFill")
      CheckPictureData(node);
    else
      CheckNodeList(node.GetNodeList());
  }
}

void CWDDocument2007::CheckObjectData(const CMlXMLNode& object) {
  ST_OLEINFO2007 item;
  const CMlXMLNodeList children = object.GetNodeList();
  for (int i = 0; i < children.GetLength(); ++i) {
    const CMlXMLNode child = children.GetItem(i);
    if (child.GetNodeType() != kXmlNodeElement) continue;
    if (child.GetNodeName() == "v:shape") {
      const CMlXMLNodeList shapeChildren = child.GetNodeList();
      for (int k = 0; k < shapeChildren.GetLength(); ++k) {
        const CMlXMLNode imageData = shapeChildren.GetItem(k);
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
  const CMlXMLNodeList children = blipFill.GetNodeList();
  for (int i = 0; i < children.GetLength(); ++i) {
    const CMlXMLNode child = children.GetItem(i);
    if (child.GetNodeType() == kXmlNodeElement && child.GetNodeName() == "a:blip") {
      item.pictureRelationshipId = child.GetAttrValue("r:embed");
      break;
    }
  }
  m_items.push_back(item);
}
