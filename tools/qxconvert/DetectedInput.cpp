#include "tools/qxconvert/DetectedInput.h"

#include "app/files/CFileInspector.h"
#include "app/files/EquationFromFile.h"

#include <filesystem>
#include <system_error>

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
  // Only a regular file of a bounded size is looked into: a pipe or a device
  // could block detection or feed it without end.
  if (const std::string fault = files::EquationFileFault(path); !fault.empty()) {
    detected.error = path + ": " + fault;
    return detected;
  }
  if (IsWordDocument(path)) {
    detected.error = path + ": a Word document's equations convert into a folder: qxconvert --to KIND DOCUMENT FOLDER";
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

bool IsWordDocument(const std::string& path) {
  std::error_code error;
  vorne::FourCharCode kind = 0;
  return std::filesystem::is_regular_file(path, error) &&
         files::CFileInspector::isMSWord(files::FileReference{path}, kind);
}

}  // namespace qxconvert
