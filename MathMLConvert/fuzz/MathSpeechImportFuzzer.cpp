// Feeds arbitrary text to the spoken-math import, with the check of the
// text's characters on and off: it must succeed or refuse with an error, in
// bounded time and memory, and what it writes on success must read again
// as QXF and speak again. Seeds: "fraction a over b end fraction",
// "table 2 by 2 row 1 column 1 a column 2 b row 2 column 1 c column 2 d".
#include <cstddef>
#include <cstdint>
#include <string>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/core/CMlError.h"
#include "app/document/EditorText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  st_import_param param;
  param.speech = static_cast<std::int16_t>(size % 2);
  std::string qxf;
  if (!ImportFromMathSpeech(text, qxf, param)) {
    if (CMlSingleton<CMlError>::GetInstance()->GetErrorCode() == kMlErrorNone) __builtin_trap();
    return 0;
  }
  if (!qxconvert::ImportedEditorText(qxf, param, "imported", qxf)) __builtin_trap();
  std::string spoken;
  if (!ExportToMathSpeech(qxf, spoken, st_export_param_mathspeech{0, 1, 1, 0, 0, 1})) __builtin_trap();
  return 0;
}
