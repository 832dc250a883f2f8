// Feeds arbitrary text to the LaTeX import: it must succeed or refuse with an
// error, never read out of bounds, recurse without bound or hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "MathMLConvert/Convert.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  st_import_param param;
  std::string qxf, handedBack;
  bool rewrapped = false;
  ImportFromLatex(text, qxf, param, rewrapped, handedBack);
  param.blockNumber = 2;
  ImportFromLatex(text, qxf, param, rewrapped, handedBack);
  IsLatexString(text);
  return 0;
}
