/*
 * Writes the node's children inside an mphantom, which keeps their room but leaves them undrawn;
 * the base class method does the writing, with the phantom as parent.
 */
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tree/CMlPhantom.h"

bool CMlPhantom::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool argument,
                                const st_export_param& param) {
  CMlXMLElement target = MakePresentationSementicsStyle(content, document, parent, param.contentMarkup != 0);
  CMlXMLElement phantom = vorne::mathml::AppendElement(document, target, "mphantom");
  return CMlTemplate::GenerateMathML(document, phantom, content, argument, param);
}
