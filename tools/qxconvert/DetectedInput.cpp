#include "tools/qxconvert/DetectedInput.h"

#include "app/files/EquationFromFile.h"

namespace qxconvert {

namespace {

using vorne::FourCharCodeFromText;

// The kinds the conversion imports read from their text.
const char* ImportOfKind(vorne::FourCharCode kind) {
  if (kind == FourCharCodeFromText("LTeX") || kind == FourCharCodeFromText("TEXT") ||
      kind == FourCharCodeFromText("AMTX"))
    return "latex";
  if (kind == FourCharCodeFromText("MML ")) return "mathml";
  if (kind == FourCharCodeFromText("AMAT")) return "asciimath";
  return nullptr;
}

}  // namespace

DetectedInput DetectInput(const std::string& path) {
  DetectedInput detected;
  if (path == "-") {
    detected.error = "standard input has no kind to detect: name it with --from";
    return detected;
  }
  const vorne::FourCharCode kind = files::DetectFileKind(path);
  if (const char* import = ImportOfKind(kind)) {
    detected.format = import;
    return detected;
  }
  files::EquationRead read = files::ReadEquationFromFile(path);
  if (!read.text) {
    detected.error = read.error;
    return detected;
  }
  detected.format = "qxf";
  detected.qxf = std::move(*read.text);
  return detected;
}

}  // namespace qxconvert
