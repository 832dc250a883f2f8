#pragma once
// Helpers of the LaTeX export tests: the formulas of the public LaTeX corpus,
// the round trip through QXF text, and pdflatex on a document of exports.
#include <string>
#include <vector>

#include "MathMLConvert/ConvertParams.h"

namespace latex_export_test {

// "source<TAB>formula" rows of the corpus; empty when the fixture is absent.
struct CorpusFormula {
  std::string source;
  std::string latex;
};
std::vector<CorpusFormula> LoadCorpus();

// Export options with the given mode and packages, line feeds, no comments.
st_export_param_ltx ExportOptions(int mode, std::uint32_t packages);

// LaTeX read into QXF text with the default style rows an equation gets in
// a document; false when the import refuses it.
bool ImportForExport(const std::string& latex, std::string& qxf);
// The \CONTENT section of a QXF text: what two readings must agree on.
std::string ContentOf(const std::string& qxf);
// A QXF text's export as the options frame it; false when it fails.
bool Export(const std::string& qxf, const st_export_param_ltx& param, std::string& latex);

bool HavePdflatex();
// Compiles the document in a folder of its own; the log's "!" errors with
// the line each stopped at, or the reason it could not run.
struct PdflatexResult {
  bool ran = false;
  bool pdfWritten = false;
  std::vector<std::pair<int, std::string>> errors;  // line, message
};
PdflatexResult RunPdflatex(const std::string& document);

}  // namespace latex_export_test
