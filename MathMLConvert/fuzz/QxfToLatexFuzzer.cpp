// Feeds arbitrary text to the QXF-to-LaTeX export in every mode: it must
// succeed or refuse with an error, and on success a line break inside the
// caller's texts never lets the rest of a text out of its comment.
// Seeds: fuzz/qxf_corpus and the example equations.
#include <cstddef>
#include <cstdint>
#include <string>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/core/CMlError.h"

namespace {

void Export(const std::string& qxf, std::int16_t mode) {
  st_export_param_ltx param;
  param.outputMode = mode;
  param.packageBits = 0xFFF;
  param.warningComments = 1;
  param.wholeDocument = 1;
  // The writers escape "#", so a line that starts with one is a caller's text.
  std::string out, comment = "a\n#b", qxfAnnotation = "c\r#d", texAnnotation = "e\r\n#f";
  CMlSingleton<CMlError>::GetInstance()->ResetError();
  if (!ExportToLatex(qxf, out, param, comment, qxfAnnotation, texAnnotation)) {
    // A failed export always says why.
    if (CMlSingleton<CMlError>::GetInstance()->GetErrorCode() == kMlErrorNone) __builtin_trap();
    return;
  }
  if (out.rfind('#', 0) == 0 || out.find("\n#") != std::string::npos) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string qxf(reinterpret_cast<const char*>(data), size);
  for (std::int16_t mode = 0; mode <= 4; ++mode) Export(qxf, mode);
  return 0;
}
