#pragma once
// An equation text file written out as an SVG file.
#include "export/svg/SvgOptions.h"

#include <string>

namespace svg {

// The SVG document of an equation text; empty with `error` set when the text
// is not an equation or nothing can be drawn of it.
std::string SvgOfEquationText(const std::string& text, const SvgOptions& options, std::string& error);

// Reads `inPath` and writes its SVG to `outPath` under a temporary name moved
// into place, so a failure leaves no file. Returns an empty string on
// success, else a message naming the file.
std::string WriteSvgFile(const std::string& inPath, const std::string& outPath, const SvgOptions& options);

}  // namespace svg
