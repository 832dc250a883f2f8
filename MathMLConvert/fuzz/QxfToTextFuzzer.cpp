// Feeds arbitrary text to the QXF-to-AsciiMath, query-text and query-address
// exports: each must succeed or refuse with an error, a written text has no
// run of blanks left, and an address holds no byte that could end or split
// it. Seeds: fuzz/qxf_corpus and the example equations.
#include <cstddef>
#include <cstdint>
#include <string>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/core/CMlError.h"

namespace {

void CheckText(bool ok, const std::string& text) {
  if (!ok) {
    if (CMlSingleton<CMlError>::GetInstance()->GetErrorCode() == kMlErrorNone) __builtin_trap();
    return;
  }
  if (text.find("  ") != std::string::npos) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string qxf(reinterpret_cast<const char*>(data), size);
  st_export_param_asciimath param;
  param.delimiter = static_cast<std::int16_t>(size % 4);
  std::string text;
  CheckText(ExportToAsciiMath(qxf, text, param), text);
  text.clear();
  CheckText(ExportToWolframAlpha(qxf, text, param), text);
  std::string url;
  if (ExportToWolframAlphaUTL(qxf, url, param))
    for (unsigned char c : url)
      if (c <= 0x20 || c >= 0x7F) __builtin_trap();
  return 0;
}
