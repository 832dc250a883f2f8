/*
 * Reads equation text into a CEqn and writes it out as EPS or PDF. Both public writers share one
 * routine, whose callback loads the text, makes the EPS and, for a PDF, converts it. Errors travel
 * as message strings, and an empty string means success.
 */
#include "export/eps/EpsFile.h"
#include "export/files/EquationTextFile.h"

#include "export/eps/EpsWriter.h"
#include "export/pdf/EpsToPdf.h"
#include "model/EqTree.h"
#include "model/qxf/QxfEditorText.h"
#include "model/qxf/QxfReader.h"
#include "platform/core/Limits.h"

namespace eps {

std::unique_ptr<CEqn> LoadEquationText(const std::string& text, std::string& error, LoadedLayout layout) {
  if (text.size() > vorne::limits::kMaxEquationTextBytes) {
    error = "the equation text is too large";
    return nullptr;
  }
  auto eqn = std::make_unique<CEqn>();
  qxf::QxfReport report;
  // The report collects what the reader objected to; it is needed even when a root comes back, for
  // the check on dropped content below.
  const qxf::QxfLoaded loaded = qxf::eq_load(*eqn, text.c_str(), EQSIZE_FULL, &report);
  CEq* root = loaded.root;
  if (!root) {
    error = report.Count(qxf::QxfAlertKind::NewerFormatVersion) ? "the equation text is of a newer format"
                                                                : "not a valid equation text";
    return nullptr;
  }
  // Content the reader left out (an unknown template, nesting past the
  // limit) would make a picture or file of part of the equation, passed off
  // as the whole.
  if (const std::size_t dropped = qxf::ContentAlerts(*eqn, text, report); dropped != 0) {
    // The tree has not been handed to the equation yet, so it must be freed here.
    eq_dispose_all(root);
    error = "the equation text holds content that cannot be read (" + std::to_string(dropped) +
            " part(s) unknown, damaged or nested too deeply)";
    return nullptr;
  }
  // The styles read with the text go in before SetContent, so that a layout made there already
  // uses them.
  qxf::eq_load_style_copy(*eqn, loaded.staged);
  eqn->SetContent(root, layout == LoadedLayout::kLaidOut ? 1 : 0);
  return eqn;
}

namespace {

enum class Output { Eps, Pdf };

std::string WriteEquationFile(const std::string& inPath, const std::string& outPath, const EpsSettings& settings,
                              Output kind) {
  // Returns a message and leaves `bytes` alone on failure; on success fills `bytes` and returns an
  // empty string.
  auto make = [&](const std::string& text, std::string& bytes) -> std::string {
    std::string error;
    std::unique_ptr<CEqn> eqn = LoadEquationText(text, error);
    if (!eqn) return error;
    std::string whyNot;
    std::optional<std::string> eps = epsf_save_file(eqn.get(), settings, &whyNot);
    if (!eps) return whyNot.empty() ? "no EPS can be made of the equation" : whyNot;
    if (kind == Output::Pdf) {
      // From here on `eps` holds the PDF's bytes, so both kinds of output leave through the same
      // move below.
      eps = EPSToPDF(eqn.get(), *eps, settings);
      if (!eps)
        return GhostscriptProgram().empty()
                   ? "no PDF can be made: Ghostscript (gs) is not installed"
                   : "Ghostscript could not make a PDF of the equation (it may be too large for a page)";
    }
    bytes = std::move(*eps);
    return {};
  };
  return vorne::WriteEquationFile(inPath, outPath, make, "the file cannot be written");
}

}  // namespace

std::string WriteEquationEpsFile(const std::string& inPath, const std::string& outPath, const EpsSettings& settings) {
  return WriteEquationFile(inPath, outPath, settings, Output::Eps);
}

std::string WriteEquationPdfFile(const std::string& inPath, const std::string& outPath, const EpsSettings& settings) {
  // The caller's settings are constant, so a copy takes the flag. It must be set before the EPS is
  // made, because the EPS writer and the converter both get these settings.
  EpsSettings pdf = settings;
  pdf.forPdf = true;
  return WriteEquationFile(inPath, outPath, pdf, Output::Pdf);
}

}  // namespace eps
