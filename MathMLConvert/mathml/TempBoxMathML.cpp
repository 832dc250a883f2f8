// Framed boxes by frame style: menclose for the readers that know it, with
// the same frame as a style for those that draw menclose as a plain row.
#include "MathMLConvert/mathml/EncloseStyle.h"
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tree/CMlTempBox.h"

namespace {
const char* FrameNotation(int style) {
  switch (style) {
    case 1: return "left top";
    case 2: return "actuarial";
    case 3: return "left bottom";
    case 4: return "right bottom";
    case 5: return "top bottom";
    case 7:
    case 8:
    case 9: return "circle";
    case 10: return "roundedbox";
    default: return "box";  // 0, 6 and anything unknown
  }
}
}  // namespace

bool CMlTempBox::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                                const st_export_param& param) {
  CMlXMLElement target = MakePresentationSementicsColour(content, document, parent);
  CMlXMLElement enclose = vorne::mathml::AppendElement(document, target, "menclose");
  enclose.SetAttribute("notation", FrameNotation(m_iFrameKind));
  enclose.SetAttribute("style", vorne::mathml::EncloseStyle(FrameNotation(m_iFrameKind)));
  return vorne::mathml::WritePart(m_pContentBox, document, enclose, param);
}
