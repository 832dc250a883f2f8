// A slot: its content in an mstyle, enlarged for the symbol-sized slot.
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tree/CMlSlot.h"
#include "foundation/QxfFormatNumbers.h"

// Sets the mstyle's size before the content box is written into it, and returns that box's own
// success or failure.
bool CMlSlot::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                             const st_export_param& param) {
  CMlXMLElement target = MakePresentationSementics(content, document, parent);
  CMlXMLElement style = vorne::mathml::AppendElement(document, target, "mstyle");
  if (m_iTemplateNumber == EQTEMP_temp_slot_symbol) style.SetNamedAttribute("mathsize", "145%");
  // The content is written as presentation markup even where the caller asked for content.
  return m_pContentBox->GenerateMathML(document, style, false, false, param);
}
