#pragma once
// One equation written as one of the document's kinds: the program's own
// text, its pictures (PICT, TIFF, PNG, JPEG, GIF), EPS, PDF, SVG, plain TeX,
// the three LaTeX dialects, MathML, AsciiMath, the query text and spoken
// math. Nothing is shown here: the caller reports what went wrong.
#include "app/document/DocumentKinds.h"
#include "model/CPref.h"
#include "model/qxf/QxfEnvironment.h"

#include <optional>
#include <string>

class CEqn;

namespace doc {

// clang-format off
enum class ExportFailure {
  kNone,
  kNoOutput,          // unknown kind, empty equation text or empty output
  kNoPicture,         // the picture of a picture kind could not be made
  kConversionFailed,  // the conversion engine refused: `message` and `function` say why
};
// clang-format on

struct ExportResult {
  std::optional<std::string> bytes;
  ExportFailure failure = ExportFailure::kNone;
  std::string message;   // the engine's error message, or why no picture
  std::string function;  // the engine's function that recorded the error
  std::string warnings;  // the engine's warnings after a success
  // Warnings of LaTeX and MathML are notes; those of the other texts are alerts.
  bool warningsAreNotes = false;
};

// What an export reads besides the equation.
struct ExportSettings {
  const CPref* options = nullptr;  // the process's record when null
  short exportRatePercent = 100;   // the scale of pictures and SVG
  qxf::QxfDateTime now;            // the date and time in the header of TeX and MathML
};

// The equation must be laid out. The equation text (for the data blocks) is
// written from the equation itself.
ExportResult ExportDocument(CEqn& eqn, FourCharCode kind, const ExportSettings& settings);

// The header text TeX and MathML exports carry: the program, the converter
// and the date.
std::string ExportHeaderText(FourCharCode kind, const qxf::QxfDateTime& now);

}  // namespace doc
