// Framed boxes, struck-through boxes and wide accents.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/qxf/StretchyItem.h"
#include "MathMLConvert/tree/CMlTempBox.h"
#include "MathMLConvert/tree/CMlThrough.h"
#include "MathMLConvert/tree/CMlWide.h"
#include "MathMLConvert/tree/TemplateNumbers.h"

// Builds the template text for frames, strikes and wide accents by joining strings, each with a
// fixed template number instead of one held by the node. The content box comes first and must
// exist, then the item drawn with it. Here that is a \V item with two fields, kStretchyBox and the
// frame kind.
std::string CMlTempBox::GenerateQxf(const st_import_param& param) {
  return QxfTemplateHead(*this, param) + std::to_string(kTemplateTempBox) + "){" +
         m_pContentBox->GenerateQxf(param) + "\\V" +
         GenerateQxfAttribute(param, kMlAttrModeConstruct, true) + "(" + std::to_string(kStretchyBox) +
         "," + std::to_string(m_iFrameKind) + ")}";
}

std::string CMlThrough::GenerateQxf(const st_import_param& param) {
  return QxfTemplateHead(*this, param) + std::to_string(kTemplateNegate) + "){" +
         m_pContentBox->GenerateQxf(param) + QxfStretchyItem(*this, param, m_iStrikeShape) + "}";
}

// The accent goes out as a \VS item whose single field is the accent id.
std::string CMlWide::GenerateQxf(const st_import_param& param) {
  return QxfTemplateHead(*this, param) + std::to_string(kTemplateWide) + "){" +
         m_pContentBox->GenerateQxf(param) + "\\VS" +
         GenerateQxfAttribute(param, kMlAttrModeConstruct, true) + "(" + std::to_string(m_iWideAccentId) +
         ")}";
}
