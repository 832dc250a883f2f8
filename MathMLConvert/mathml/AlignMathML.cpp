#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tree/CMlAlign.h"

bool CMlAlign::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                              const st_export_param&) {
  CMlXMLElement target = MakePresentationSementics(content, document, parent);
  vorne::mathml::AppendElement(document, target, "malignmark");
  return true;
}
