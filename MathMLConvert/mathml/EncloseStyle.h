#pragma once
// Frames and strikes for readers of today's MathML, which have no menclose
// and draw it as a plain row: the same lines as a CSS style on the element.
#include <string>

namespace vorne::mathml {

// The style that draws the notation (one or more words of menclose's
// notation attribute); empty when a notation word has no drawing.
std::string EncloseStyle(const std::string& notation);

}  // namespace vorne::mathml
