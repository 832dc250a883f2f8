// Fence pairs as a row between two stretchy fence operators. Readers that
// implement today's MathML have no mfenced, so the fences are written as the
// operators they stand for; the fence's own size is the size of its
// delimiters, never of its content, and so is left to the stretching.
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlFence.h"

std::string CMlFence::GetFenceString(int shape, int entityStyle) {
  switch (shape) {
    case 3: return "(";
    case 4: return ")";
    case 5: return "[";
    case 6: return "]";
    case 7: return "{";
    case 8: return "}";
    case 22:  // line
    case 57:  // vertical triple line
      return "|";
    default: return vorne::mathml::AmpersandForm(CMlEntities::GetVariableEntity(shape, entityStyle));
  }
}

bool CMlFence::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                              const st_export_param& param) {
  const bool left = m_iTemplateNumber == EQTEMP_left_right || m_iTemplateNumber == EQTEMP_left;
  const bool right = m_iTemplateNumber == EQTEMP_left_right || m_iTemplateNumber == EQTEMP_right;
  CMlXMLElement target = MakePresentationSementicsColour(content, document, parent);
  CMlXMLElement row = vorne::mathml::AppendElement(document, target, "mrow");
  if (left)
    vorne::mathml::AppendFenceOperator(document, row, GetFenceString(m_iLeftShape, param.entityStyle),
                                       vorne::mathml::FenceSide::kOpen);
  if (!CMlTemplate::GenerateMathML(document, row, false, false, param)) return false;
  if (right)
    vorne::mathml::AppendFenceOperator(document, row, GetFenceString(m_iRightShape, param.entityStyle),
                                       vorne::mathml::FenceSide::kClose);
  return true;
}
