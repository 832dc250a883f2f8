#include <string>

#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tree/CMlSpace.h"

bool CMlSpace::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                              const st_export_param&) {
  if (m_strWidth.empty()) {
    // A space of a kind without a width has nothing to draw: left out, said
    // in a warning, and the rest of the equation still written.
    CMlSingleton<CMlWarning>::GetInstance()->SetWarning(kMlWarnQxfCommandIgnored,
                                                        "a space of a kind this version does not know");
    return true;
  }
  CMlXMLElement target = MakePresentationSementics(content, document, parent);
  if (m_strWidth.find_first_not_of(' ') == std::string::npos) {
    // A blank is text, not a length: a no-break space, which no reader drops.
    CMlXMLElement blank = vorne::mathml::AppendElement(document, target, "mtext");
    vorne::mathml::AppendText(document, blank, "&#xa0;");
    return true;
  }
  CMlXMLElement space = vorne::mathml::AppendElement(document, target, "mspace");
  space.SetNamedAttribute("width", m_strWidth);
  return true;
}
