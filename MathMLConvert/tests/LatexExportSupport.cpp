#include "MathMLConvert/tests/LatexExportSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "MathMLConvert/Convert.h"
#include "app/document/EditorText.h"

namespace latex_export_test {

namespace fs = std::filesystem;

std::vector<CorpusFormula> LoadCorpus() {
  std::vector<CorpusFormula> formulas;
  std::ifstream in(VORNE_FIXTURES_DIR "/latex/mathjax-testsuite.tsv");
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
    formulas.push_back({line.substr(0, tab), line.substr(tab + 1)});
  }
  return formulas;
}

st_export_param_ltx ExportOptions(int mode, std::uint32_t packages) {
  st_export_param_ltx param;
  param.outputMode = static_cast<std::int16_t>(mode);
  param.packageBits = packages;
  return param;
}

bool ImportForExport(const std::string& latex, std::string& qxf) {
  st_import_param param;
  bool handedBack = false;
  std::string handedBackText;
  if (!ImportFromLatex(latex, qxf, param, handedBack, handedBackText)) return false;
  return qxconvert::ImportedEditorText(qxf, param, "imported", qxf);
}

std::string ContentOf(const std::string& qxf) {
  const std::size_t at = qxf.find("\\CONTENT");
  return at == std::string::npos ? qxf : qxf.substr(at);
}

bool Export(const std::string& qxf, const st_export_param_ltx& param, std::string& latex) {
  std::string comment, qxfAnnotation, texAnnotation;
  return ExportToLatex(qxf, latex, param, comment, qxfAnnotation, texAnnotation);
}

bool HavePdflatex() { return std::system("pdflatex --version >/dev/null 2>&1") == 0; }

PdflatexResult RunPdflatex(const std::string& document) {
  PdflatexResult result;
  const fs::path folder = fs::temp_directory_path() / ("latex_export_test_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  {
    std::ofstream file(folder / "exports.tex", std::ios::binary);
    file << document;
  }
  // No shell escape: the document holds text that came from outside.
  const std::string command =
      "cd '" + folder.string() + "' && pdflatex -no-shell-escape -interaction=nonstopmode exports.tex >/dev/null 2>&1";
  result.ran = true;
  std::system(command.c_str());
  result.pdfWritten = fs::exists(folder / "exports.pdf");
  std::ifstream log(folder / "exports.log");
  std::string line, message;
  while (std::getline(log, line)) {
    if (line.rfind("! ", 0) == 0) message = line;
    if (!message.empty() && line.rfind("l.", 0) == 0) {
      result.errors.emplace_back(std::atoi(line.c_str() + 2), message + " " + line);
      message.clear();
    }
  }
  fs::remove_all(folder);
  return result;
}

}  // namespace latex_export_test
