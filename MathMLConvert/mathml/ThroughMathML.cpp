// Strikes through a box: menclose with the same strokes as a style.
#include "MathMLConvert/mathml/EncloseStyle.h"
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tree/CMlThrough.h"

namespace {
const char* StrikeNotation(int shape) {
  switch (shape) {
    case 21: return "updiagonalstrike";                     // slash
    case 22: return "verticalstrike";                       // vertical line
    case 23: return "horizontalstrike";                     // line
    case 24: return "verticalstrike";                       // vertical double line
    case 25: return "horizontalstrike";                     // horizontal double line
    case 36: return "downdiagonalstrike";                   // backslash
    case 37: return "updiagonalstrike downdiagonalstrike";  // cross
    default: return nullptr;
  }
}
}  // namespace

bool CMlThrough::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                                const st_export_param& param) {
  CMlXMLElement target = MakePresentationSementicsColour(content, document, parent);
  const char* notation = StrikeNotation(m_iStrikeShape);
  // A stroke MathML has no notation for: the content stays, unstruck.
  if (notation == nullptr) return vorne::mathml::WritePart(m_pContentBox, document, target, param);
  CMlXMLElement enclose = vorne::mathml::AppendElement(document, target, "menclose");
  enclose.SetAttribute("notation", notation);
  enclose.SetAttribute("style", vorne::mathml::EncloseStyle(notation));
  return vorne::mathml::WritePart(m_pContentBox, document, enclose, param);
}
