#include "export/svg/SvgFile.h"
#include "export/files/EquationTextFile.h"

#include "export/eps/EpsFile.h"
#include "export/svg/SvgExport.h"
#include "model/CEqn.h"

#include <memory>

namespace svg {

std::string SvgOfEquationText(const std::string& text, const SvgOptions& options, std::string& error) {
  // The export lays the equation out at its own rate, and a layout depends
  // on the rate alone, so the equation is laid out once, there. It is
  // dropped after the export, so its layout at its own rate is not put back.
  std::unique_ptr<CEqn> eqn = eps::LoadEquationText(text, error, eps::LoadedLayout::kNotLaidOut);
  if (!eqn) return {};
  std::optional<std::string> document = epsf_save_svg(eqn.get(), options, AfterSvg::kLeaveAtExportRate);
  if (!document || document->empty()) {
    error = "the equation cannot be written as SVG";
    return {};
  }
  return *document;
}

std::string WriteSvgFile(const std::string& inPath, const std::string& outPath, const SvgOptions& options) {
  auto make = [&](const std::string& text, std::string& bytes) -> std::string {
    std::string error;
    bytes = SvgOfEquationText(text, options, error);
    return bytes.empty() ? error : std::string();
  };
  return vorne::WriteEquationFile(inPath, outPath, make, "the picture cannot be written");
}

}  // namespace svg
