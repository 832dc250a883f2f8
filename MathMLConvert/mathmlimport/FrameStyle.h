#pragma once
// A row whose style draws a frame (borders, a rounding, padding and nothing
// else) is the framed box the export writes for readers without menclose.
#include <string>

namespace vorne::mathml {

// The box template's frame style the CSS text draws, or -1 when the style is
// no frame (no border, sides no frame style has, or anything besides).
int FrameStyleOfCss(const std::string& style);

}  // namespace vorne::mathml
