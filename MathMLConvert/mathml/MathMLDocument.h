#pragma once
// The MathML export document: the math element around the equation, its
// annotations and comment, the optional XHTML page, and the two text passes
// over the serialised XML.
#include <string>

#include "MathMLConvert/ConvertParams.h"

class CMlBase;

namespace vorne::mathml {

// The texts the export places around the equation; empty ones write nothing.
struct MathMLDocumentTexts {
  std::string comment;
  std::string qxfAnnotation;
  std::string texAnnotation;
};

// Writes the tree under root as a MathML document into out (replacing it).
// False, with out unchanged, when the document cannot be made or a node
// writer fails.
bool OutputMathMLDocument(CMlBase& root, const st_export_param& param, const MathMLDocumentTexts& texts,
                          std::string& out);

// First text pass: the references that node writers put into text become
// references again ("&amp;#x" -> "&#x", then "&amp;" -> "&"), up to the
// first annotation, so no annotation text is touched.
std::string ReplaceAmpUnicode(std::string text);
// Second text pass: exactly the math element ("m:math" in namespace mode 1).
std::string RemoveRoot(std::string text, int namespaceMode);

// Folder of the MathJax script that the XHTML page loads. A setting; by
// default the local Debian MathJax, never a remote script.
inline constexpr const char* kDefaultMathJaxFolder = "/usr/share/javascript/mathjax";
void SetMathJaxFolder(const std::string& folder);
const std::string& GetMathJaxFolder();

}  // namespace vorne::mathml
