#pragma once
// qxconvert's Word-document input: every equation of a .doc or .docx file,
// one output each, named from the document's name and the equation's number.
#include <functional>
#include <string>

namespace qxconvert {

// Turns one equation's QXF text into the output file outputBase + its
// extension; false when that failed (the converter says why).
using EquationWriter = std::function<bool(const std::string& qxf, const std::string& outputBase)>;

// Extracts into outFolder (pictures into imageFolder when it is not empty)
// and hands every equation to write; the extraction's log goes to standard
// error. Returns the process exit code: 0 when every equation was written.
int ConvertWordDocument(const std::string& input, const std::string& outFolder, const std::string& imageFolder,
                        const EquationWriter& write);

}  // namespace qxconvert
