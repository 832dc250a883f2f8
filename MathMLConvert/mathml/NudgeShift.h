#pragma once
// A nudged node (moved away from where layout puts it, as a LaTeX "\raise",
// "\lower" or "\kern" arrives) is written inside an mpadded that moves it
// as far, so that a browser draws the move the window draws.
#include <string>

#include "MathMLConvert/xml/CMlXMLDocument.h"

class CMlBase;

namespace vorne::mathml {

// The mpadded that moves a nudged node, appended to parent, or parent itself
// for a node without a nudge.
CMlXMLElement OpenNudge(const CMlBase& node, CMlXMLDocument& document, CMlXMLElement& parent);

// A nudge in em of a text of `sizePoints` ("0.26em"; "-0.1em").
std::string NudgeLength(int nudge, double sizePoints);

}  // namespace vorne::mathml
