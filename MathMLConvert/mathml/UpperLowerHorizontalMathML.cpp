// A horizontal brace, bracket or parenthesis above or below a body, with a
// text beyond it.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlUpperLowerHorizontal.h"
#include "foundation/QxfFormatNumbers.h"

using vorne::mathml::AppendElement;
using vorne::mathml::WritePart;

// Nests two elements of the same name: the inner one pairs the base with the stretchy brace, and
// the outer one takes that pair as its base and the label as its script.
bool CMlUpperLowerHorizontal::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                                             const st_export_param& param) {
  const std::string entity = CMlEntities::GetVariableEntity(m_iShape, param.entityStyle);
  // Checked before any element is appended, so a shape without an entity fails with the parent
  // still untouched.
  if (entity == "?") {
    SetError(kMlErrorIllegalQxf, "CMlUpperLowerHorizontal::GenerateMathML");
    return false;
  }
  CMlXMLElement target = MakePresentationSementicsColour(content, document, parent);
  const char* name = m_iTemplateNumber == EQTEMP_upper_horizontal ? "mover" : "munder";
  CMlXMLElement outer = AppendElement(document, target, name);
  CMlXMLElement inner = AppendElement(document, outer, name);
  if (!WritePart(m_pBaseBox, document, inner, param)) return false;
  CMlXMLElement op = AppendElement(document, inner, "mo");
  op.SetNamedAttribute("stretchy", "true");
  AppendEntityReference(entity, document, op);
  // Must follow the inner element, because mover and munder take their second child as the script.
  return WritePart(m_pLabelBox, document, outer, param);
}
