// Feeds arbitrary text to the AsciiMath import: it must succeed or refuse
// (with an error, unless the text was refused before reading), in bounded
// time and memory, and what it writes on success must read again as QXF.
// Seeds: typed AsciiMath such as "sum_(i=1)^n i" and "[(1,2),(3,4)]".
#include <cstddef>
#include <cstdint>
#include <string>

#include "MathMLConvert/Convert.h"
#include "app/document/EditorText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  st_import_param param;
  param.omitAsterisk = static_cast<std::int16_t>(size % 2);
  std::string qxf;
  if (!ImportFromAsciiMath(text, qxf, param)) return 0;
  // What the import wrote must open in the editor, and its save must
  // convert again.
  if (!qxconvert::ImportedEditorText(qxf, param, "imported", qxf)) __builtin_trap();
  std::string again;
  if (!ExportToAsciiMath(qxf, again, st_export_param_asciimath{})) __builtin_trap();
  return 0;
}
