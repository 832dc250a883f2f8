// A bar between two parts: the two parts in one row with the bar between
// them as a stretchy separator operator.
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlMid.h"

using vorne::mathml::WritePart;

bool CMlMid::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                            const st_export_param& param) {
  const std::string entity = CMlEntities::GetVariableEntity(m_iSeparatorShape, param.entityStyle);
  CMlXMLElement target = MakePresentationSementicsColour(content, document, parent);
  CMlXMLElement row = vorne::mathml::AppendElement(document, target, "mrow");
  if (!WritePart(m_pLeftBox, document, row, param)) return false;
  vorne::mathml::AppendFenceOperator(document, row, vorne::mathml::AmpersandForm(entity),
                                     vorne::mathml::FenceSide::kSeparator);
  return WritePart(m_pRightBox, document, row, param);
}
