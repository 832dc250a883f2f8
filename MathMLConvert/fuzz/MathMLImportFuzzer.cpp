// Feeds arbitrary text to the MathML import: it must succeed or refuse with
// an error, never read out of bounds, recurse without bound or hang. Seed it
// with the public MathML corpora, one formula a file, e.g.
//   cut -f2 fixtures/mathml/mathjax.tsv | split -l 1 - seeds/mathjax-
#include <cstddef>
#include <cstdint>
#include <string>

#include "MathMLConvert/Convert.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  st_import_param param;
  std::string qxf;
  ImportFromMathML(text, qxf, param);
  param.blockNumber = 2;
  param.localDTD = 1;
  ImportFromMathML(text, qxf, param);
  return 0;
}
