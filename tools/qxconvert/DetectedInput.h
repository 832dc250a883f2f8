#pragma once
// An input file given without --from: its kind detected from its type code,
// its first bytes or its name, and the equation read back from it when it
// is the program's own text or a picture or document carrying it.
#include <string>

namespace qxconvert {

struct DetectedInput {
  // "qxf" when `qxf` holds the equation; else the import that reads the file
  // ("latex", "mathml", "asciimath").
  std::string format;
  std::string qxf;
  std::string error;  // why the file cannot be read; empty on success
};

DetectedInput DetectInput(const std::string& path);

// True when `path` is a regular file named as a Word document (.doc, .docx),
// whose equations convert into a folder rather than one output.
bool IsWordDocument(const std::string& path);

}  // namespace qxconvert
