#pragma once
// The token sequence of a MathML text, as a reader compares two writers'
// output: every mi, mn, mo, mtext and ms in document order with its text
// (character references resolved, blanks trimmed), invisible operators left
// out, and annotations skipped.
#include <string>
#include <vector>

namespace mathml_test {

struct MathMLToken {
  std::string element;     // "mi", "mn", "mo", "mtext" or "ms"
  std::string text;        // UTF-8
  std::string attributes;  // the start tag's attribute text, as written
  bool operator==(const MathMLToken& other) const { return element == other.element && text == other.text; }
};

std::vector<MathMLToken> MathMLTokens(const std::string& mathml);
// What two MathML texts must share to show the same equation, as one
// line: the token texts in order, and around them the constructs that
// place them (fractions, roots, scripts, tables), each child of a fraction,
// root or script marked, so that (a/b)/c and a/(b/c) differ. Grouping
// (mrow, mstyle), spacing and the choice between under and sub or over and
// sup are left out, and a few characters two writers spell differently for
// one symbol are made one.
std::string MathMLContent(const std::string& mathml);
// "mi:x mo:+ mn:2" for messages and tables.
std::string TokenLine(const std::vector<MathMLToken>& tokens);
// The value of one attribute in a start tag's attribute text; empty when absent.
std::string AttributeValue(const std::string& attributes, const std::string& name);
// The code points of a UTF-8 text (a broken sequence gives U+FFFD).
std::vector<char32_t> CodePoints(const std::string& text);

}  // namespace mathml_test
