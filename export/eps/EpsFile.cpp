#include "export/eps/EpsFile.h"

#include "export/eps/EpsWriter.h"
#include "export/pdf/EpsToPdf.h"
#include "model/qxf/QxfReader.h"
#include "platform/core/Limits.h"

#include <cstdio>
#include <fstream>

namespace eps {

std::unique_ptr<CEqn> LoadEquationText(const std::string& text, std::string& error) {
  if (text.size() > vorne::limits::kMaxEquationTextBytes) {
    error = "the equation text is too large";
    return nullptr;
  }
  auto eqn = std::make_unique<CEqn>();
  qxf::QxfReport report;
  CEq* root = qxf::eq_load(*eqn, text.c_str(), EQSIZE_FULL, &report);
  if (!root) {
    error = report.Count(qxf::QxfAlertKind::NewerFormatVersion) ? "the equation text is of a newer format"
                                                                : "not a valid equation text";
    return nullptr;
  }
  qxf::eq_load_style_copy(*eqn);
  eqn->SetContent(root, 1);
  return eqn;
}

namespace {

enum class Output { Eps, Pdf };

std::string WriteEquationFile(const std::string& inPath, const std::string& outPath, const EpsSettings& settings,
                              Output kind) {
  std::ifstream in(inPath, std::ios::binary);
  if (!in) return inPath + ": cannot be read";
  std::string text;
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > vorne::limits::kMaxEquationTextBytes) return inPath + ": the equation text is too large";
  }
  if (in.bad()) return inPath + ": cannot be read";
  std::string error;
  std::unique_ptr<CEqn> eqn = LoadEquationText(text, error);
  if (!eqn) return inPath + ": " + error;
  std::optional<std::string> eps = epsf_save_file(eqn.get(), settings);
  if (!eps) return inPath + ": no EPS can be made of the equation";
  if (kind == Output::Pdf) {
    eps = EPSToPDF(eqn.get(), *eps, settings);
    if (!eps) return inPath + ": no PDF can be made of the equation (is Ghostscript installed?)";
  }
  const std::string temporary = outPath + ".partial";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(eps->data(), static_cast<std::streamsize>(eps->size()));
    if (!out.flush()) {
      std::remove(temporary.c_str());
      return outPath + ": the file cannot be written";
    }
  }
  if (std::rename(temporary.c_str(), outPath.c_str()) != 0) {
    std::remove(temporary.c_str());
    return outPath + ": the file cannot be written";
  }
  return {};
}

}  // namespace

std::string WriteEquationEpsFile(const std::string& inPath, const std::string& outPath, const EpsSettings& settings) {
  return WriteEquationFile(inPath, outPath, settings, Output::Eps);
}

std::string WriteEquationPdfFile(const std::string& inPath, const std::string& outPath, const EpsSettings& settings) {
  EpsSettings pdf = settings;
  pdf.forPdf = true;
  return WriteEquationFile(inPath, outPath, pdf, Output::Pdf);
}

}  // namespace eps
