/*
 * Splits a style text at its semicolons and each piece at its first colon, trimming both halves,
 * so that a caller can walk property and value pairs without copying text.
 */
#include "MathMLConvert/mathmlimport/CssDeclarations.h"

namespace vorne::mathml {

namespace {

// CSS counts these five as white space between and around tokens.
bool IsCssBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

}  // namespace

std::string_view TrimmedCss(std::string_view text) {
  while (!text.empty() && IsCssBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsCssBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<CssDeclaration> CssDeclarations(std::string_view style) {
  std::vector<CssDeclaration> declarations;
  while (!style.empty()) {
    const std::size_t end = style.find(';');
    const std::string_view declaration = style.substr(0, end);
    // The last declaration may end without a semicolon: npos then empties the rest and ends the
    // loop, where npos + 1 would wrap to 0 and start over.
    style = end == std::string_view::npos ? std::string_view() : style.substr(end + 1);
    const std::size_t colon = declaration.find(':');
    if (colon == std::string_view::npos) continue;
    declarations.push_back({TrimmedCss(declaration.substr(0, colon)), TrimmedCss(declaration.substr(colon + 1))});
  }
  return declarations;
}

}  // namespace vorne::mathml
