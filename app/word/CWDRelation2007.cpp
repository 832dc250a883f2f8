#include "MathMLConvert/xml/CMlXMLNode.h"
#include "app/word/CWDExtractor2007.h"
#include "app/word/CWDReport.h"

bool CWDRelation2007::Create(const std::string& xml) {
  m_pDocument = std::make_unique<CMlXMLDocument>();
  if (!m_pDocument->CreateByXML(xml)) {
    m_pReport->m_iFailureCode = kWordXmlUnparsable;
    return false;
  }
  m_relationships = m_pDocument->GetRootElement().GetNodeList();
  return true;
}

bool CWDRelation2007::GetTargetName(const std::string& id, std::string& target) const {
  if (id.empty()) return false;
  CMlXMLNode::SetPrefix("");
  for (int i = 0; i < m_relationships.GetLength(); ++i) {
    const CMlXMLNode relationship = m_relationships.GetItem(i);
    if (relationship.GetNodeType() == kXmlNodeElement && relationship.GetNodeName() == "Relationship" &&
        relationship.GetAttrValue("Id") == id) {
      target = relationship.GetAttrValue("Target");
      return true;
    }
  }
  return false;
}
