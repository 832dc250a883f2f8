#pragma once
// A text a page-layout program selected, made into an equation: MathType data
// in it, wiki math, MathML (with the program's own data or a TeX annotation),
// the program's own data, spoken math, AsciiMath, LaTeX and plain TeX, in that
// order; a text no reader takes becomes plain characters.
#include "model/CPref.h"

#include <optional>
#include <string>

namespace vorne::pluginlink {

// The equation text; nothing for an empty text or a reader that recognised
// the text and failed on it.
std::optional<std::string> PluginTextToEquation(std::string text, const CPref& options);

}  // namespace vorne::pluginlink
