#pragma once
// The declarations of an element's CSS style attribute, as the MathML
// reader reads moves and rules from them.
#include <string_view>
#include <vector>

namespace vorne::mathml {

struct CssDeclaration {
  std::string_view property;
  std::string_view value;
};

// The "property: value" pairs of a style, blanks around each trimmed; a
// declaration without a colon is skipped, as a browser drops it. The views
// point into `style`.
std::vector<CssDeclaration> CssDeclarations(std::string_view style);

// The text without CSS white space (blanks, tabs, line ends) at either end.
std::string_view TrimmedCss(std::string_view text);

}  // namespace vorne::mathml
