// Plain TeX import: a "$...$" or "$$...$$" formula read into an equation tree.
#pragma once

#include <string>

class CEq;
class CEqn;

namespace vorne::tex {

// The tree of the first formula in `text`, owned by the caller, or null with
// the reason in `error` when the text holds no formula or does not parse.
// A parse that needed error recovery is a failure: no partial tree comes back.
CEq* tex_to_eq(CEqn& eqn, const std::string& text, std::string& error);

// The formula as an equation text; false with the reason when it does not read.
bool ImportTexToQxf(const std::string& tex, std::string& qxf, std::string& error);

}  // namespace vorne::tex
