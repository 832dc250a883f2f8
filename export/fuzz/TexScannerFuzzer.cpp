// Scans arbitrary text as TeX until the scanner stops, opening and closing
// groups as the grammar would.
#include <cstddef>
#include <cstdint>
#include <string>

#include "export/tex/TexScanner.h"
#include "model/CEqPref.h"
#include "model/CEqn.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool prepared = [] {
    CEqPref::ResetModelDefaults();
    CEqn::eq_reset_process_tables();
    return true;
  }();
  (void)prepared;
  std::string text(reinterpret_cast<const char*>(data), size);
  vorne::tex::RewriteBracketRoots(text);
  vorne::tex::TexScanner scanner(std::move(text));
  // Every token consumes input or ends the text; the bound is a safety net.
  for (size_t i = 0; i < size * 4 + 64; ++i) {
    const vorne::tex::TexTokenValue token = scanner.C1_yylex();
    if (token.code == vorne::tex::TK_STOP) break;
    if (token.code == vorne::tex::TK_START || token.code == vorne::tex::TK_LBRACE)
      scanner.PushEnvironment();
    else if (token.code == vorne::tex::TK_RBRACE)
      scanner.PopEnvironment();
  }
  return 0;
}
