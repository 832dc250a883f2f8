/*
 * Opens the elements that hide or widen a leaf and returns the innermost one for the caller to
 * write into. A phantom goes outside any padding. Once either is opened, content turns false, so
 * the wrapper isn't requested twice.
 */
#include "MathMLConvert/mathml/LeafPadding.h"

#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tree/CMlBase.h"
#include "MathMLConvert/tree/CMlStrut.h"

namespace vorne::mathml {

CMlXMLElement OpenLeafPadding(CMlBase& node, bool phantom, int spacingKind, bool& content, CMlXMLDocument& document,
                              CMlXMLElement& parent) {
  CMlXMLElement around = parent;
  if (phantom) {
    // Content the equation holds as a phantom takes its room unseen on any
    // background, as mphantom draws it.
    around = AppendElement(document, node.MakePresentationSementics(content, document, parent), "mphantom");
    content = false;
  }
  if (spacingKind != kMlStrutMSH3 && spacingKind != kMlStrutMSH4 && spacingKind != kMlStrutMSH5) return around;
  CMlXMLElement target = node.MakePresentationSementics(content, document, around);
  CMlXMLElement padded = AppendElement(document, target, "mpadded");
  if (spacingKind == kMlStrutMSH3) {
    // For a leaf 10 wide, this gives 20 with 5 on either side; the next kind gives 20 with the
    // leaf at the left.
    padded.SetNamedAttribute("lspace", ".5 width");
    padded.SetNamedAttribute("width", "2 width");
  } else if (spacingKind == kMlStrutMSH4) {
    padded.SetNamedAttribute("width", "2 width");
  } else {
    padded.SetNamedAttribute("lspace", "1 width");
  }
  content = false;
  return padded;
}

}  // namespace vorne::mathml
