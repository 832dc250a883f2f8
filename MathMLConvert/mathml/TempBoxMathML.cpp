// Framed boxes by frame style: a row with the frame as its style's borders.
// Today's readers draw a style's borders on any element; a menclose beside
// them would be drawn a second time by the readers that know menclose.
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
  CMlXMLElement frame = vorne::mathml::AppendElement(document, target, "mrow");
  frame.SetNamedAttribute("style", vorne::mathml::EncloseStyle(FrameNotation(m_iFrameKind)));
  return vorne::mathml::WritePart(m_pContentBox, document, frame, param);
}
