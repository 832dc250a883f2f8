#include "export/svg/SvgFile.h"
#include "export/files/EquationTextFile.h"
#include "platform/core/FileReplace.h"

#include "export/svg/SvgExport.h"
#include "model/CEqn.h"
#include "model/qxf/QxfReader.h"
#include "platform/core/Limits.h"

#include <memory>

namespace svg {

std::string SvgOfEquationText(const std::string& text, const SvgOptions& options, std::string& error) {
  if (text.size() > vorne::limits::kMaxEquationTextBytes) {
    error = "the equation text is too large";
    return {};
  }
  auto eqn = std::make_unique<CEqn>();
  qxf::QxfReport report;
  const qxf::QxfLoaded loaded = qxf::eq_load(*eqn, text.c_str(), EQSIZE_FULL, &report);
  CEq* root = loaded.root;
  if (!root) {
    error = report.Count(qxf::QxfAlertKind::NewerFormatVersion) ? "the equation text is of a newer format"
                                                                : "not a valid equation text";
    return {};
  }
  qxf::eq_load_style_copy(*eqn, loaded.staged);
  eqn->SetContent(root, 1);
  std::optional<std::string> document = epsf_save_svg(eqn.get(), options);
  if (!document || document->empty()) {
    error = "the equation cannot be written as SVG";
    return {};
  }
  return *document;
}

std::string WriteSvgFile(const std::string& inPath, const std::string& outPath, const SvgOptions& options) {
  std::string text;
  if (std::string failure = vorne::ReadEquationTextFile(inPath, text); !failure.empty()) return failure;
  std::string error;
  const std::string document = SvgOfEquationText(text, options, error);
  if (document.empty()) return inPath + ": " + error;
  // A failed write keeps the old file and says why; concurrent writers never
  // see each other's half-written output.
  if (std::string failure = vorne::ReplaceFileContents(outPath, document); !failure.empty())
    return outPath + ": the picture cannot be written: " + failure;
  return {};
}

}  // namespace svg
