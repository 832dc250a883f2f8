#pragma once
// The MathML that MathType writes into its EPS files: comment lines after
// "%MathType!MathML!" up to the PostScript (a line beginning "/"), with the
// blanks between names and attributes dropped; joined and repaired so that
// an XML reader takes it.
#include <optional>
#include <string>
#include <string_view>

namespace readback {

// The lines after the first "%MathType!MathML!" line, each without its first
// character, joined; nothing when there is no such line.
std::optional<std::string> getMathTypeDataFromQXEPS(std::string_view text);

// Puts back the blanks MathType dropped: the first occurrence of each known
// run-together name and attribute gets its blank.
std::string AddSpacetoMathTypeMathML(std::string_view mathml);

}  // namespace readback
