#include "export/svg/SvgFile.h"

#include "export/svg/SvgExport.h"
#include "model/CEqn.h"
#include "model/qxf/QxfReader.h"
#include "platform/core/Limits.h"

#include <cstdio>
#include <fstream>
#include <memory>

namespace svg {

std::string SvgOfEquationText(const std::string& text, const SvgOptions& options, std::string& error) {
  if (text.size() > vorne::limits::kMaxEquationTextBytes) {
    error = "the equation text is too large";
    return {};
  }
  auto eqn = std::make_unique<CEqn>();
  qxf::QxfReport report;
  CEq* root = qxf::eq_load(*eqn, text.c_str(), EQSIZE_FULL, &report);
  if (!root) {
    error = report.Count(qxf::QxfAlertKind::NewerFormatVersion) ? "the equation text is of a newer format"
                                                                  : "not a valid equation text";
    return {};
  }
  qxf::eq_load_style_copy(*eqn);
  eqn->SetContent(root, 1);
  std::optional<std::string> document = epsf_save_svg(eqn.get(), options);
  if (!document || document->empty()) {
    error = "the equation cannot be written as SVG";
    return {};
  }
  return *document;
}

std::string WriteSvgFile(const std::string& inPath, const std::string& outPath, const SvgOptions& options) {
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
  const std::string document = SvgOfEquationText(text, options, error);
  if (document.empty()) return inPath + ": " + error;
  const std::string temporary = outPath + ".partial";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(document.data(), static_cast<std::streamsize>(document.size()));
    if (!out.flush()) {
      out.close();
      std::remove(temporary.c_str());
      return outPath + ": the picture cannot be written";
    }
  }
  if (std::rename(temporary.c_str(), outPath.c_str()) != 0) {
    std::remove(temporary.c_str());
    return outPath + ": the picture cannot be written";
  }
  return {};
}

}  // namespace svg
