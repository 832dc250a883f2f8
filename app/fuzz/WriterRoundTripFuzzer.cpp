// Every reader of outside text writes an equation text; that text must be
// one the program's own equation reader takes whole. Arbitrary bytes go
// through the plain TeX, LaTeX, AsciiMath, spoken-math and MathType imports;
// whatever one of them accepts is read back, and a text the reader refuses
// or shortens ends the run (a writer that makes unreadable text).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "MathMLConvert/Convert.h"
#include "app/render/EquationRender.h"
#include "export/tex/ImportTex.h"
#include "model/qxf/QxfEditorText.h"

namespace {

void ExpectReadable(const std::string& qxf) {
  std::string saved;
  if (!qxf::EditorSavedText(qxf, saved).empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool prepared = (vorne::PrepareEquationTables(), true);
  (void)prepared;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string qxf, error, handedBack;
  if (vorne::tex::ImportTexToQxf(text, qxf, error)) ExpectReadable(qxf);
  st_import_param param;
  bool rewrapped = false;
  if (ImportFromLatex(text, qxf, param, rewrapped, handedBack) && !rewrapped) ExpectReadable(qxf);
  if (ImportFromAsciiMath(text, qxf, param)) ExpectReadable(qxf);
  if (ImportFromMathSpeech(text, qxf, param)) ExpectReadable(qxf);
  if (ImportFromMathType(text.data(), static_cast<int>(text.size()), qxf, param)) ExpectReadable(qxf);
  return 0;
}
