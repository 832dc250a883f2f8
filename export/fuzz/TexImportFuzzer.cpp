// The whole plain TeX import: scanner, grammar, actions and tree building,
// then the equation text written from what was read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "export/tex/ImportTex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string qxf, error;
  vorne::tex::ImportTexToQxf(text, qxf, error);
  return 0;
}
